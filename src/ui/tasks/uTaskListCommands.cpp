// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The panel's commands: adding, changing, deleting and ordering projects and tasks, and the tick
// boxes. Each reloads what it changed; a store failure is reported and ends the command there.
#include "ui/tasks/uTaskList.h"

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"
#include "ui/tasks/TaskListColumns.h"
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
    int newest = -1;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (newest < 0 || codeOf(row) > codeOf(newest))
            newest = row;
    }
    if (newest > 0)
        grid.SelectRow(newest);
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
        LoadCategories();
        SelectNewestRow(*gridCategory, [this](int row) { return CategoryAt(row).code; });
    });
}

void TfrmTaskList::btEditCategoryClick()
{
    const int row = SelectedCategoryRow();
    if (row < 1)
        return;
    TfrmCategoryDlg::Input input;
    input.Mode = TfrmCategoryDlg::ModifyMode;
    const CategoryRow category = CategoryAt(row);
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
    if (row < 1)
        return;
    const CategoryRow category = CategoryAt(row);
    if (!AskToDelete(category.name, "MSG_CONFIRM_DELETE_PROJECT"))
        return;
    Guarded([this, &category] {
        m_context.DataBase->DeleteCategory(category.code);
        RefreshAll();
    });
}

void TfrmTaskList::btCategorySortClick()
{
    if (gridCategory->RowCount() < 2)
        return;
    TfrmCategorySortDlg dialog(m_context, *gridCategory, this);
    if (dialog.exec() == QDialog::Accepted)
        Guarded([this] { LoadCategories(); });
}

void TfrmTaskList::btAddTaskListClick()
{
    const int row = SelectedCategoryRow();
    if (row < 1)
        return;
    TfrmTaskListDlg::Input input;
    input.Mode = TfrmTaskListDlg::AddMode;
    input.CategoryCode = CategoryAt(row).code;
    TfrmTaskListDlg dialog(m_context, input, this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    Guarded([this] {
        RefreshTasks();
        SelectNewestRow(*gridTaskList, [this](int row) { return LineAt(row).task.code; });
    });
}

void TfrmTaskList::btEditTaskListClick()
{
    const int row = SelectedTaskRow();
    if (row < 1)
        return;
    TfrmTaskListDlg::Input input;
    input.Mode = TfrmTaskListDlg::ModifyMode;
    const TaskLine line = LineAt(row);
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
    if (row < 1)
        return;
    const TaskLine line = LineAt(row);
    if (!AskToDelete(line.task.name, "MSG_CONFIRM_DELETE_TASK"))
        return;
    Guarded([this, &line] {
        m_context.DataBase->DeleteTaskList(line.task.code);
        RefreshTasks();
    });
}

void TfrmTaskList::btTaskListSortClick()
{
    if (gridTaskList->RowCount() < 2)
        return;
    TfrmTaskListSortDlg dialog(m_context, *gridTaskList, this);
    if (dialog.exec() == QDialog::Accepted)
        Guarded([this] { RefreshTasks(); });
}

void TfrmTaskList::gridCategoryCheckBoxClick(int col, int row, bool checked)
{
    if (col != CategoryCol::Tick)
        return;
    const QString code = QString::number(CategoryAt(row).code);
    if (!Guarded([&] { m_context.DataBase->SetCategorySelected(code, checked); })) {
        gridCategory->SetCheckBox(col, row, !checked); // the box shows what is stored
        return;
    }
    // The refill tells the history panel, whose Add needs a listed task.
    Guarded([this] { RefreshTasks(); });
}

void TfrmTaskList::gridCategoryDblClick()
{
    btEditCategoryClick();
}

void TfrmTaskList::gridTaskListDblClick()
{
    btEditTaskListClick();
}

bool TfrmTaskList::AskToDelete(const QString& name, const char* questionKey)
{
    const QString question = QLatin1Char('[') + name + QStringLiteral("] ") + m_context.Text(questionKey);
    return AskYesNo(this, m_context.Text("MSG_CONFIRM"), question);
}
