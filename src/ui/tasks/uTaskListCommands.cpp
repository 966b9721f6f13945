// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The panel's commands: adding, changing, deleting and ordering projects and tasks, and the tick
// boxes. Each reloads what it changed; a store failure is reported and ends the command there.
#include "ui/tasks/uTaskList.h"

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"
#include "ui/models/ProjectModel.h"
#include "ui/models/TaskListModel.h"
#include "ui/tasks/uCategoryDlg.h"
#include "ui/tasks/uCategorySortDlg.h"
#include "ui/tasks/uTaskListDlg.h"
#include "ui/tasks/uTaskListSortDlg.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

namespace {

// The row just added is the one with the largest code: codes only grow.
template <class CodeOf> void SelectNewestRow(Grid& grid, CodeOf codeOf)
{
    // Holds a row number, with -1 for none so far. Codes 4, 9 and 7 in rows 0 to 2 give row 1, so
    // the place of the new row in the sort order does not matter.
    int newest = -1;
    for (int row = 0; row < grid.model()->rowCount(); ++row) {
        if (newest < 0 || codeOf(row) > codeOf(newest))
            newest = row;
    }
    // An empty grid leaves newest at -1, and the selection is not touched.
    if (newest >= 0)
        grid.SelectRowOrNone(newest);
}

// Taken from the model and not read again from the store, so the dialog starts with the order the
// panel shows.
QVector<NamedCode> ProjectNames(const ProjectModel& projects)
{
    QVector<NamedCode> names;
    for (const CategoryRow& project : projects.Rows())
        names.append({ project.code, project.name });
    return names;
}

// Only listed tasks are passed on; the tasks of unticked projects take no part in the reordering.
QVector<NamedCode> TaskNames(const TaskListModel& tasks)
{
    QVector<NamedCode> names;
    for (const TaskLine& line : tasks.Rows())
        names.append({ line.task.code, line.task.name });
    return names;
}

} // namespace

void TfrmTaskList::btAddCategoryClick()
{
    TfrmCategoryDlg::Input input;
    input.Mode = TfrmCategoryDlg::AddMode;
    TfrmCategoryDlg dialog(m_context, input, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Selected, so that the next Add of a task goes under it.
    Guarded([this] {
        // The reload must come first: the new project has no row to select until the model holds
        // it. If the reload fails, the selection step is skipped.
        LoadCategories();
        SelectNewestRow(*gridCategory, [this](int row) { return m_projects->RowAt(row).code; });
    });
}

void TfrmTaskList::btEditCategoryClick()
{
    const int row = SelectedCategoryRow();
    // Reached by a double click as well as the button, so a missing selection is possible and ends
    // the command quietly.
    if (row < 0)
        return;
    TfrmCategoryDlg::Input input;
    input.Mode = TfrmCategoryDlg::ModifyMode;
    const CategoryRow category = m_projects->RowAt(row);
    input.CategoryName = category.name;
    input.CategoryCode = category.code;
    input.FontColorText = category.fontColor;
    // The tasks are reloaded too: they are drawn in their project's colour.
    TfrmCategoryDlg dialog(m_context, input, this);
    if (dialog.exec() == QDialog::Accepted)
        Guarded([this] { RefreshAll(); });
}

void TfrmTaskList::btDeleteCategoryClick()
{
    const int row = SelectedCategoryRow();
    if (row < 0)
        return;
    // A copy, so that the project deleted is the one named in the question even if the rows are
    // reloaded while the box is open.
    const CategoryRow category = m_projects->RowAt(row);
    if (!AskToDelete(category.name, "MSG_CONFIRM_DELETE_PROJECT"))
        return;
    Guarded([this, &category] {
        m_context.DataBase->DeleteCategory(category.code);
        // Runs only after the delete succeeded. Both lists are reloaded, as tasks of the deleted
        // project may have been listed.
        RefreshAll();
    });
}

void TfrmTaskList::btCategorySortClick()
{
    if (m_projects->rowCount() < 1)
        return;
    TfrmCategorySortDlg dialog(m_context, ProjectNames(*m_projects), this);
    if (dialog.exec() == QDialog::Accepted)
        Guarded([this] { LoadCategories(); });
}

void TfrmTaskList::btAddTaskListClick()
{
    // The new task goes under the selected project, whichever projects are ticked; without a
    // selection no dialog opens.
    const int row = SelectedCategoryRow();
    if (row < 0)
        return;
    TfrmTaskListDlg::Input input;
    input.Mode = TfrmTaskListDlg::AddMode;
    input.CategoryCode = m_projects->RowAt(row).code;
    TfrmTaskListDlg dialog(m_context, input, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Guarded([this] {
        // As with projects, the new task can be selected only after the refill has given it a row.
        RefreshTasks();
        SelectNewestRow(*gridTaskList, [this](int row) { return m_tasks->RowAt(row).task.code; });
    });
}

void TfrmTaskList::btEditTaskListClick()
{
    const int row = SelectedTaskRow();
    if (row < 0)
        return;
    TfrmTaskListDlg::Input input;
    input.Mode = TfrmTaskListDlg::ModifyMode;
    // Copied because RefreshTasks replaces the model's lines after the dialog closes.
    const TaskLine line = m_tasks->RowAt(row);
    input.TaskCode = line.task.code;
    input.TaskName = line.task.name;
    input.CategoryCode = line.task.categoryCode;
    TfrmTaskListDlg dialog(m_context, input, this);
    if (dialog.exec() == QDialog::Accepted)
        Guarded([this] { RefreshTasks(); });
}

void TfrmTaskList::btDeleteTaskListClick()
{
    const int row = SelectedTaskRow();
    if (row < 0)
        return;
    const TaskLine line = m_tasks->RowAt(row);
    if (!AskToDelete(line.task.name, "MSG_CONFIRM_DELETE_TASK"))
        return;
    // A failed delete skips the refill, so the task stays listed.
    Guarded([this, &line] {
        m_context.DataBase->DeleteTaskList(line.task.code);
        RefreshTasks();
    });
}

void TfrmTaskList::btTaskListSortClick()
{
    if (m_tasks->rowCount() < 1)
        return;
    TfrmTaskListSortDlg dialog(m_context, TaskNames(*m_tasks), this);
    if (dialog.exec() == QDialog::Accepted)
        Guarded([this] { RefreshTasks(); });
}

void TfrmTaskList::gridCategoryCheckBoxClick(int col, int row, bool checked)
{
    // Rows are counted from 1: with three projects 1 to 3 are accepted, while 0 and 4 are ignored.
    if (col != ProjectModel::Tick || row < 1 || row > m_projects->rowCount())
        return;
    // Set before TickChanged, whose refill takes the ticked codes from this model.
    m_projects->SetTicked(row - 1, checked);
    TickChanged(row - 1, checked);
}

void TfrmTaskList::TickChanged(int row, bool ticked)
{
    const QString code = QString::number(m_projects->RowAt(row).code);
    if (!Guarded([&] { m_context.DataBase->SetCategorySelected(code, ticked); })) {
        m_projects->SetTicked(row, !ticked); // the box shows what is stored
        // No refill is needed, as the ticks are again those from before the click.
        return;
    }
    // The refill tells the history panel, whose Add needs a listed task.
    Guarded([this] { RefreshTasks(); });
}

bool TfrmTaskList::AskToDelete(const QString& name, const char* questionKey)
{
    // A project called Home gives "[Home] " followed by the translated question. The name is
    // joined on and not filled into a pattern, so a percent sign in it has no effect.
    const QString question = QLatin1Char('[') + name + QStringLiteral("] ") + m_context.Text(questionKey);
    return AskYesNo(this, m_context.Text("MSG_CONFIRM"), question);
}
