// The task panel's part of timing: start, switch and stop.
#include "ui/tasks/uTaskList.h"

#include "ui/app/AppContext.h"
#include "ui/app/uMain.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "core/platform/Clock.h"
#include "ui/tasks/TaskListColumns.h"
#include "ui/tracking/RunningDisplay.h"
#include "core/tracking/RunningTask.h"
#include "ui/widgets/ErrorReport.h"

#include <QTimer>

namespace {

bool IsTaskRow(const Grid& grid, int row)
{
    return row >= 1 && row < grid.RowCount();
}

void StartFromIdle(TfrmTaskList& panel, AppContext& context, int row)
{
    QTimer& tick = *context.frmMain->ThreadedTimer;
    tick.stop();
    if (!Guarded([&] { panel.StartTaskAtRow(row); }))
        return;
    context.Tracking->TimerRunning = true;
    tick.start();
}

// The tick runs on throughout. A failed stop leaves the first task timed; a start that fails after
// a good stop leaves nothing timed, and the tick is stopped with it.
void SwitchTo(TfrmTaskList& panel, AppContext& context, int row)
{
    if (Guarded([&] {
            panel.StopRunningTask();
            panel.StartTaskAtRow(row);
        }))
        return;
    if (context.Tracking->RunningTask.TaskCode == 0) {
        context.Tracking->TimerRunning = false;
        context.frmMain->ThreadedTimer->stop();
    }
}

void StopTiming(TfrmTaskList& panel, AppContext& context)
{
    if (!context.Tracking->TimerRunning)
        return;
    context.Tracking->TimerRunning = false;
    context.frmMain->ThreadedTimer->stop();
    Guarded([&] { panel.StopRunningTask(); });
}

} // namespace

void TfrmTaskList::gridTaskListButtonClick(int col, int row)
{
    const TTracking& tracking = *m_context.Tracking;
    if (col == TaskCol::Start && IsTaskRow(*gridTaskList, row)) {
        if (!tracking.TimerRunning)
            StartFromIdle(*this, m_context, row);
        else if (row != FindTaskRow(tracking.RunningTask.TaskCode))
            SwitchTo(*this, m_context, row);
    } else if (col == TaskCol::Stop) {
        StopTiming(*this, m_context);
    }
    if (m_context.frmTaskLog)
        m_context.frmTaskLog->UpdateButtons();
}

void TfrmTaskList::StartTaskAtRow(int row)
{
    const QString taskName = gridTaskList->Cell(TaskCol::Name, row);
    const int taskCode = gridTaskList->Cell(TaskCol::Code, row).toInt();
    const int projectCode = gridTaskList->Cell(TaskCol::CategoryCode, row).toInt();
    const int taskLogCode = m_context.frmMain->StartTaskLog(taskCode, projectCode);

    TRunningTask& running = m_context.Tracking->RunningTask;
    running.StartTime = Clock::Now();
    running.TaskCode = taskCode;
    running.TaskLogCode = taskLogCode;
    running.CategoryCode = projectCode;
    running.TaskName = taskName;

    ShowRunningHeader(m_context, taskName);
    gridTaskList->SelectRow(row);
    // The running colours show at once rather than with the first tick a second later.
    ShowRunningTime(m_context);
}

void TfrmTaskList::StopRunningTask()
{
    TRunningTask& running = m_context.Tracking->RunningTask;
    m_context.frmMain->StopTaskLog(running.TaskLogCode);
    running = TRunningTask();
    running.StartTime = Clock::Now();
    HideRunningHeader(m_context);
    // The tray icon's animation, once it exists, is switched off here.
    // The task panel redrew its bars when the run was folded into its row.
    if (m_context.frmTaskLog)
        m_context.frmTaskLog->ShowDurations(0, 0);
}
