// The main window's part of timing: the running entry and the one-second tick.
#include "ui/app/uMain.h"

#include "ui/history/uTaskLog.h"
#include "core/platform/Clock.h"
#include "core/store/TrackingQueries.h"
#include "core/store/uDataBase.h"
#include "ui/tasks/uTaskList.h"
#include "ui/tracking/RunningDisplay.h"

#include <QTimer>

int TfrmMain::StartTaskLog(int taskCode, int categoryCode)
{
    // One reading for both ends: two readings could fall on either side of midnight, and the
    // store would split a run that has not begun.
    const QDateTime now = Clock::Now();
    const int taskLogCode = m_context.DataBase->InsertTaskLog(taskCode, categoryCode, now, now);
    if (m_context.frmTaskLog)
        m_context.frmTaskLog->AddRunningTaskLog(taskLogCode, taskCode, categoryCode);
    return taskLogCode;
}

void TfrmMain::StopTaskLog(int taskLogCode)
{
    // Deleting the running task or its project deletes its entry too. Ending it then would only
    // write rows for a task that is gone (after midnight the store adds the new day's piece).
    if (!RunningEntryExists(*m_context.DataBase, taskLogCode))
        return;
    const TRunningTask& running = m_tracking.RunningTask;
    m_context.DataBase->UpdateTaskLogEndTime(
        taskLogCode, { running.StartTime, running.TaskCode, running.CategoryCode });
    if (m_context.frmTaskLog)
        m_context.frmTaskLog->EndRunningTaskLog(taskLogCode);
    if (m_context.frmTaskList)
        m_context.frmTaskList->AddRunningTimeToRow();
}

void TfrmMain::ThreadedTimerTimer()
{
    ThreadedTimer->stop();
    try {
        ShowRunningTime(m_context);
    } catch (...) {
        // A tick only redraws; one that fails is dropped and the next one draws afresh.
    }
    if (m_tracking.TimerRunning)
        ThreadedTimer->start();
}
