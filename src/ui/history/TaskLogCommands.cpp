// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history panel's commands: add, correct and delete an entry by hand.
#include "ui/history/uTaskLog.h"

#include "core/AppContext.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLogDlg.h"
#include "ui/models/TaskLogModel.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

// Edit and delete work on the selected row: they do nothing without one and refuse the entry being
// timed with a message. Add and edit pass an Input to the modal dialog and reload once it is
// accepted, add starting from the current task choice and the day shown. Delete asks first and
// calls the database itself. All three end in ReloadAll, which reads the entries again under
// Guarded.
void TfrmTaskLog::btAddTaskLogClick()
{
    TfrmTaskLogDlg::Input input;
    input.Mode = TfrmTaskLogDlg::AddMode;
    input.TaskCode = m_taskChoice.TaskCode;
    input.CategoryCode = m_taskChoice.CategoryCode;
    input.Day = m_day;
    TfrmTaskLogDlg dialog(m_context, input, this);
    if (dialog.exec() == QDialog::Accepted)
        ReloadAll();
}

void TfrmTaskLog::btEditTaskLogClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (IsRunning(row)) {
        ShowInformation(this, m_context.Text("MSG_CANNOT_MODIFY_TASK_HISTORY"));
        return;
    }
    TfrmTaskLogDlg::Input input;
    input.Mode = TfrmTaskLogDlg::ModifyMode;
    // The dialog shows the times to the second, as the row does, and keeps an unchanged one whole.
    const TaskLogRow entry = m_entries->RowAt(row).entry;
    input.CategoryCode = entry.categoryCode;
    input.TaskCode = entry.taskCode;
    input.TaskLogCode = entry.code;
    input.StartTime = entry.start;
    input.EndTime = entry.end;
    input.Note = entry.note;
    TfrmTaskLogDlg dialog(m_context, input, this);
    if (dialog.exec() == QDialog::Accepted)
        ReloadAll();
}

void TfrmTaskLog::btDeleteTaskLogClick()
{
    const int row = SelectedRow();
    if (row < 0)
        return;
    if (IsRunning(row)) {
        ShowInformation(this, m_context.Text("MSG_CANNOT_DELETE_TASK_HISTORY"));
        return;
    }
    // A copy, since the question below runs an event loop in which a reload, such as the one in
    // FollowToday, can replace the model's rows. The code taken here still names the entry the
    // user was asked about.
    const TaskLogLine line = m_entries->RowAt(row);
    const int code = line.entry.code;
    const QString question
        = QLatin1Char('[') + line.taskName + QStringLiteral("] ") + m_context.Text("MSG_CONFIRM_DELETE_TASK_HISTORY");
    if (!AskYesNo(this, m_context.Text("MSG_CONFIRM"), question))
        return;
    // Guarded returns false if the deletion fails, and the rows on show are then left as they are.
    if (Guarded([&] { m_context.DataBase->DeleteTaskLog(code); }))
        ReloadAll();
}

void TfrmTaskLog::ReloadAll()
{
    Guarded([this] { LoadTaskLog(); });
}
