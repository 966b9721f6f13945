// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TasksTestKit.h"

#include "ui/grid/Grid.h"
#include "ui/tasks/uTaskList.h"

#include <QTest>

// Sets up what the task panel and the dialogs need without a main window, then fills the store
// with projects, tasks and entries and drives the grids with real mouse events. The folder comes
// first, because the language table is read from it and the session is opened on it. The context
// only points at the fixture's own members, so the fixture must stay in place and outlive whatever
// is built on that context. Tests add a project, then its tasks, then their entries, since each
// step needs the code the one before it returned.
TasksFixture::TasksFixture(TempAppFolder::Languages languages)
    : app(languages)
    , translation(app.File(QStringLiteral("LANGUAGE/ENU.txt")), QStringLiteral("windows-1252"))
{
    dataBase.Session().OpenSession(app.Path());
    dataBase.Session().UpgradeTables();
    context.AppPath = app.Path();
    context.Folders = FoldersBeside(app.Path());
    context.LanguageCode = QStringLiteral("ENU");
    context.DataBase = &dataBase;
    context.Translation = &translation;
    context.Timing = &timing;
    context.Changes = &dataBase.Changes();
}

int TasksFixture::AddProject(const QString& name, bool ticked, const QString& color)
{
    dataBase.InsertCategory(name, color);
    // The insert call's result is not used; the new project is taken to be the last in table
    // order.
    const int code = dataBase.CategoriesInTableOrder().last().code;
    if (!ticked)
        dataBase.SetCategorySelected(QString::number(code), false);
    return code;
}

int TasksFixture::AddTask(const QString& name, int projectCode)
{
    dataBase.InsertTaskList(name, projectCode);
    // The highest code in the project is taken as the new task's, which holds because codes grow
    // with each insert. With tasks 1 and 3 already there, a new task 4 gives 4.
    int code = 0;
    for (const TaskRow& task : dataBase.TasksOfCategory(projectCode))
        code = std::max(code, task.code);
    dataBase.SetTaskListSortOrder(code, code);
    return code;
}

void TasksFixture::AddEntry(int taskCode, const QDateTime& start, qint64 seconds)
{
    // The caller gives only the task, but an entry also stores its project, so each project's
    // tasks are searched for the code. It stays 0 when no project has the task.
    int projectCode = 0;
    for (const CategoryRow& project : dataBase.CategoriesInTableOrder()) {
        for (const TaskRow& task : dataBase.TasksOfCategory(project.code)) {
            if (task.code == taskCode)
                projectCode = project.code;
        }
    }
    dataBase.InsertTaskLog(taskCode, projectCode, start, start.addSecs(seconds));
}

std::unique_ptr<TfrmTaskList> TasksFixture::ShowPanel()
{
    // The caller owns the panel and should let it go before the fixture whose context it was
    // given.
    auto panel = std::make_unique<TfrmTaskList>(context, nullptr);
    panel->resize(360, 560);
    panel->show();
    panel->RefreshAll();
    return panel;
}

QPoint CellCentre(const Grid& grid, int col, int row)
{
    // visualRect answers in viewport coordinates, which is why the clicks are sent to viewport()
    // and not to the grid itself.
    return grid.visualRect(grid.model()->index(row, col)).center();
}

void ClickCell(Grid& grid, int col, int row)
{
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, col, row));
}

void DoubleClickCell(Grid& grid, int col, int row)
{
    // The point is worked out once, so both events land on the same spot even if the first click
    // scrolls the grid or moves its rows.
    const QPoint at = CellCentre(grid, col, row);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, at);
}

QStringList ColumnTexts(const Grid& grid, int col)
{
    QStringList texts;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        texts << grid.model()->index(row, col).data().toString();
    return texts;
}
