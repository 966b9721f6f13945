// The history panel's commands: add, correct and delete an entry by hand.
#include "ui/history/uTaskLog.h"

#include "core/AppContext.h"
#include "core/formats/DateTimeText.h"
#include "core/store/StoreChanges.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"
#include "ui/history/TaskLogColumns.h"
#include "ui/history/uTaskLogDlg.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

using namespace TaskLogColumns;

void TfrmTaskLog::btAddTaskLogClick()
{
    TfrmTaskLogDlg dialog(m_context, this);
    dialog.Mode = TfrmTaskLogDlg::AddMode;
    dialog.TaskCode = m_taskChoice.TaskCode;
    dialog.CategoryCode = m_taskChoice.CategoryCode;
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
    // The dialog works to the second, as the row shows the times.
    const TaskLogRow entry = LineAt(row).entry;
    dialog.CategoryCode = entry.categoryCode;
    dialog.TaskCode = entry.taskCode;
    dialog.TaskLogCode = entry.code;
    dialog.StartTime = WholeSecond(entry.start);
    dialog.EndTime = WholeSecond(entry.end);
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
    const TaskLogLine line = LineAt(row);
    const int code = line.entry.code;
    const QString question
        = QLatin1Char('[') + line.taskName + QStringLiteral("] ") + Lookup("MSG_CONFIRM_DELETE_TASK_HISTORY");
    if (!AskYesNo(this, Lookup("MSG_CONFIRM"), question))
        return;
    if (Guarded([&] { m_context.DataBase->DeleteTaskLog(code); }))
        ReloadAll();
}

void TfrmTaskLog::ReloadAll()
{
    Guarded([this] {
        LoadTaskLog();
        m_context.Changes->NotifyEntries();
    });
}
