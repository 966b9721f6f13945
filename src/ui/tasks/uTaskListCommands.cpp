// The panel's commands: adding, changing, deleting and ordering projects and tasks, and the tick
// boxes. Each reloads what it changed; a store failure is reported and ends the command there.
#include "ui/tasks/uTaskList.h"

#include "ui/app/AppContext.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "ui/tasks/TaskListColumns.h"
#include "ui/tasks/uCategoryDlg.h"
#include "ui/tasks/uCategorySortDlg.h"
#include "ui/tasks/uTaskListDlg.h"
#include "ui/tasks/uTaskListSortDlg.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

namespace {

// The row just added is the one with the largest code: codes only grow.
void SelectNewestRow(Grid& grid, int codeCol)
{
    int newest = -1;
    for (int row = 1; row < grid.RowCount(); ++row) {
        if (newest < 0 || grid.Cell(codeCol, row).toInt() > grid.Cell(codeCol, newest).toInt())
            newest = row;
    }
    if (newest > 0)
        grid.SelectRow(newest);
}

} // namespace

void TfrmTaskList::btAddCategoryClick()
{
    TfrmCategoryDlg dialog(m_context, this);
    dialog.Mode = TfrmCategoryDlg::AddMode;
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Selected, so that the next Add of a task goes under it.
    Guarded([this] {
        LoadCategories();
        SelectNewestRow(*gridCategory, CategoryCol::Code);
    });
}

void TfrmTaskList::btEditCategoryClick()
{
    const int row = SelectedCategoryRow();
    if (row < 1)
        return;
    TfrmCategoryDlg dialog(m_context, this);
    dialog.Mode = TfrmCategoryDlg::ModifyMode;
    dialog.CategoryName = gridCategory->Cell(CategoryCol::Name, row);
    dialog.CategoryCode = gridCategory->Cell(CategoryCol::Code, row).toInt();
    dialog.FontColorText = gridCategory->Cell(CategoryCol::FontColor, row);
    // The tasks are reloaded too: they are drawn in their project's colour.
    if (dialog.exec() == QDialog::Accepted)
        Guarded([this] { RefreshAll(); });
}

void TfrmTaskList::btDeleteCategoryClick()
{
    const int row = SelectedCategoryRow();
    if (row < 1)
        return;
    const int code = gridCategory->Cell(CategoryCol::Code, row).toInt();
    if (!AskToDelete(gridCategory->Cell(CategoryCol::Name, row), "MSG_CONFIRM_DELETE_PROJECT"))
        return;
    Guarded([this, code] {
        m_context.DataBase->DeleteCategory(code);
        RefreshAll();
        ReloadTaskLog();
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
    TfrmTaskListDlg dialog(m_context, this);
    dialog.Mode = TfrmTaskListDlg::AddMode;
    dialog.CategoryCode = gridCategory->Cell(CategoryCol::Code, row).toInt();
    if (dialog.exec() != QDialog::Accepted)
        return;
    Guarded([this] {
        RefreshTasks();
        SelectNewestRow(*gridTaskList, TaskCol::Code);
        ReloadTaskLog();
    });
}

void TfrmTaskList::btEditTaskListClick()
{
    const int row = SelectedTaskRow();
    if (row < 1)
        return;
    TfrmTaskListDlg dialog(m_context, this);
    dialog.Mode = TfrmTaskListDlg::ModifyMode;
    dialog.TaskCode = gridTaskList->Cell(TaskCol::Code, row).toInt();
    dialog.TaskName = gridTaskList->Cell(TaskCol::Name, row);
    dialog.CategoryCode = gridTaskList->Cell(TaskCol::CategoryCode, row).toInt();
    if (dialog.exec() == QDialog::Accepted) {
        Guarded([this] {
            RefreshTasks();
            ReloadTaskLog();
        });
    }
}

void TfrmTaskList::btDeleteTaskListClick()
{
    const int row = SelectedTaskRow();
    if (row < 1)
        return;
    const int code = gridTaskList->Cell(TaskCol::Code, row).toInt();
    if (!AskToDelete(gridTaskList->Cell(TaskCol::Name, row), "MSG_CONFIRM_DELETE_TASK"))
        return;
    Guarded([this, code] {
        m_context.DataBase->DeleteTaskList(code);
        RefreshTasks();
        ReloadTaskLog();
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
    const QString code = gridCategory->Cell(CategoryCol::Code, row);
    if (!Guarded([&] { m_context.DataBase->SetCategorySelected(code, checked); })) {
        gridCategory->SetCheckBox(col, row, !checked); // the box shows what is stored
        return;
    }
    Guarded([this] { RefreshTasks(); });
    // The history panel's Add needs a listed task; the list has just changed.
    if (m_context.frmTaskLog)
        m_context.frmTaskLog->UpdateButtons();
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
    const QString question = QLatin1Char('[') + name + QStringLiteral("] ") + Text(questionKey);
    return AskYesNo(this, Text("MSG_CONFIRM"), question);
}

// The panel also stands alone, without a history panel beside it.
void TfrmTaskList::ReloadTaskLog()
{
    if (m_context.frmTaskLog)
        m_context.frmTaskLog->LoadTaskLog();
}
