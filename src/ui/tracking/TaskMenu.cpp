// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/TaskMenu.h"

#include "ui/grid/Grid.h"
#include "ui/tasks/TaskListColumns.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

const char* const kTaskName = "taskName";

QString MenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

QList<QAction*> InsertTaskItems(
    QMenu& menu, QAction* before, QActionGroup& group, const Grid& taskGrid, int runningTaskCode)
{
    QList<QAction*> items;
    for (int row = 1; row < taskGrid.RowCount(); ++row) {
        const TaskRow task = taskGrid.Model().Row<TaskLine>(row).task;
        auto* item = new QAction(MenuText(task.name), &menu);
        item->setData(task.code);
        item->setProperty(kTaskName, task.name);
        item->setCheckable(true);
        item->setChecked(task.code == runningTaskCode);
        group.addAction(item);
        menu.insertAction(before, item);
        items.append(item);
    }
    return items;
}

int TaskItemCode(const QAction& item)
{
    return item.data().toInt();
}

QString TaskItemName(const QAction& item)
{
    return item.property(kTaskName).toString();
}
