// The history panel's commands: add, correct and delete an entry by hand.
#include "ui/history/uTaskLog.h"

#include "ui/app/AppContext.h"
#include "ui/grid/Grid.h"
#include "ui/history/TaskLogColumns.h"
#include "ui/history/uTaskLogDlg.h"
#include "core/store/uDataBase.h"
#include "ui/tasks/TaskListColumns.h"
#include "ui/tasks/uTaskList.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

using namespace TaskLogColumns;

namespace {

// The code in a column of the selected row of one of the task panel's grids, or 0.
int SelectedCode(const Grid* grid, int row, int col)
{
    return grid && row >= 1 ? grid->Cell(col, row).toInt() : 0;
}

} // namespace

void TfrmTaskLog::btAddTaskLogClick()
{
    TfrmTaskLogDlg dialog(m_context, this);
    dialog.Mode = TfrmTaskLogDlg::AddMode;
    if (const TfrmTaskList* tasks = m_context.frmTaskList) {
        // The selected task brings its own project: the selected project may be another one, as
        // after a start, which selects the task's row only.
        const int taskRow = tasks->SelectedTaskRow();
        dialog.TaskCode = SelectedCode(tasks->gridTaskList, taskRow, TaskCol::Code);
        dialog.CategoryCode = dialog.TaskCode != 0
            ? SelectedCode(tasks->gridTaskList, taskRow, TaskCol::CategoryCode)
            : SelectedCode(tasks->gridCategory, tasks->SelectedCategoryRow(), CategoryCol::Code);
    }
    if (dialog.exec() == QDialog::Accepted)
        ReloadAll();
}

void TfrmTaskLog::btEditTaskLogClick()
{
    const int row = SelectedRow();
    if (row < 1)
        return;
    if (IsRunning(row)) {
        ShowInformation(this, Lookup("MSG_CANNOT_MODIFY_TASK_HISTORY"));
        return;
    }
    TfrmTaskLogDlg dialog(m_context, this);
    dialog.Mode = TfrmTaskLogDlg::ModifyMode;
    dialog.CategoryCode = gridTaskLog->Cell(CategoryCode, row).toInt();
    dialog.TaskCode = gridTaskLog->Cell(TaskCode, row).toInt();
    dialog.TaskLogCode = gridTaskLog->Cell(Code, row).toInt();
    dialog.StartTime = TimeAt(Start, row);
    dialog.EndTime = TimeAt(End, row);
    if (dialog.exec() == QDialog::Accepted)
        ReloadAll();
}

void TfrmTaskLog::btDeleteTaskLogClick()
{
    const int row = SelectedRow();
    if (row < 1)
        return;
    if (IsRunning(row)) {
        ShowInformation(this, Lookup("MSG_CANNOT_DELETE_TASK_HISTORY"));
        return;
    }
    const int code = gridTaskLog->Cell(Code, row).toInt();
    const QString question = QLatin1Char('[') + gridTaskLog->Cell(Name, row) + QStringLiteral("] ")
        + Lookup("MSG_CONFIRM_DELETE_TASK_HISTORY");
    if (!AskYesNo(this, Lookup("MSG_CONFIRM"), question))
        return;
    if (Guarded([&] { m_context.DataBase->DeleteTaskLog(code); }))
        ReloadAll();
}

void TfrmTaskLog::ReloadAll()
{
    Guarded([this] {
        LoadTaskLog();
        if (m_context.frmTaskList)
            m_context.frmTaskList->RefreshAll();
    });
}
