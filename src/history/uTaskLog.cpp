/*
 * Sets up the history panel as a plain widget with an object name and a reference to the shared
 * context, which must outlive it. Row lookups answer -1, meaning no row.
 */
#include "history/uTaskLog.h"

#include "app/AppContext.h"

TfrmTaskLog::TfrmTaskLog(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskLog"));
}

void TfrmTaskLog::LoadTaskLog() {}
int TfrmTaskLog::FindTaskLogRow(int) const { return -1; }
void TfrmTaskLog::ShowDurations(int, qint64) {}
void TfrmTaskLog::AddRunningTaskLog(int, int, int) {}
void TfrmTaskLog::EndRunningTaskLog(int) {}
void TfrmTaskLog::UpdateButtons() {}
int TfrmTaskLog::SelectedRow() const { return -1; }
void TfrmTaskLog::btAddTaskLogClick() {}
void TfrmTaskLog::btEditTaskLogClick() {}
void TfrmTaskLog::btDeleteTaskLogClick() {}
