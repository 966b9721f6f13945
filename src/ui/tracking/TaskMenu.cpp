// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/TaskMenu.h"

#include "core/tracking/TimingSession.h"
#include "ui/models/TaskListModel.h"
#include "ui/widgets/ErrorReport.h"

#include <QAction>
#include <QActionGroup>
#include <QMenu>

namespace {

// Turns the rows of the task list into checkable menu actions, and starts a task from the code
// such an action carries. The code travels as the action's data and the unchanged name as a
// property, so a click handler needs nothing but the action.
const char* const kTaskName = "taskName";

QString MenuText(QString text)
{
    // A single & in an action's text marks a shortcut letter, while a doubled one is shown as a
    // character: "R&D" becomes "R&&D".
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

QList<QAction*> InsertTaskItems(
    QMenu& menu, QAction* before, QActionGroup& group, const TaskListModel& tasks, int runningTaskCode)
{
    QList<QAction*> items;
    for (const TaskLine& line : tasks.Rows()) {
        const TaskRow& task = line.task;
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

bool StartListedTask(TimingSession& timing, const TaskListModel& tasks, int taskCode)
{
    const std::optional<TaskToTime> task = tasks.TaskToStart(taskCode);
    if (!task)
        return false;
    // The result of the call is not looked at, so true means that the task was listed, not that
    // its timing began.
    Guarded([&] { timing.Start(*task); });
    return true;
}
