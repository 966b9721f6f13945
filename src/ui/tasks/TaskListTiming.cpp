// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The task panel's part of timing: its Start and Stop cells ask the timing session, and its rows
// follow what the session reports.
#include "ui/tasks/uTaskList.h"

#include "core/AppContext.h"
#include "core/tracking/Durations.h"
#include "core/tracking/TimingSession.h"
#include "ui/grid/Grid.h"
#include "ui/models/TaskListModel.h"
#include "ui/widgets/ErrorReport.h"

// Connects the panel and the timing session in both directions. Clicks and keys end in
// ActOnTaskCell, which only asks the session to start or stop. The rows change later, when the
// session's Started and Stopped signals reach ShowStartedTask and AddRunningTimeToRow. Without a
// session nothing is connected.
void TfrmTaskList::FollowTiming()
{
    if (!m_context.Timing)
        return;
    connect(m_context.Timing, &TimingSession::Started, this, &TfrmTaskList::ShowStartedTask);
    connect(m_context.Timing, &TimingSession::Stopped, this, &TfrmTaskList::AddRunningTimeToRow);
}

void TfrmTaskList::gridTaskListButtonClick(int col, int row)
{
    // Row 1 becomes model row 0; row 0 becomes -1, which ActOnTaskCell refuses for Start.
    ActOnTaskCell(col, row - 1);
}

void TfrmTaskList::ActOnTaskCell(int col, int row)
{
    // Start needs a listed row. Stop ignores the row, so it ends the session's run even when
    // clicked beside another task.
    if (col == TaskListModel::Start && row >= 0 && row < m_tasks->rowCount())
        Guarded([&] { StartTaskAtRow(row); });
    else if (col == TaskListModel::Stop)
        Guarded([&] { StopRunningTask(); });
}

void TfrmTaskList::StartOrStopAtRow(int row)
{
    const TimingSession& timing = *m_context.Timing;
    const bool timed = timing.TimerRunning() && timing.RunningTask().TaskCode == m_tasks->RowAt(row).task.code;
    ActOnTaskCell(timed ? TaskListModel::Stop : TaskListModel::Start, row);
}

void TfrmTaskList::StartTaskAtRow(int row)
{
    const TaskRow& task = m_tasks->RowAt(row).task;
    m_context.Timing->Start({ task.code, task.categoryCode, task.name });
}

void TfrmTaskList::StopRunningTask()
{
    m_context.Timing->Stop();
}

void TfrmTaskList::ShowStartedTask(const TRunningTask& running)
{
    m_tasks->ShowRunning(running.TaskCode);
    gridTaskList->SelectRowOrNone(m_tasks->RowOfTask(running.TaskCode));
}

void TfrmTaskList::AddRunningTimeToRow(const TRunningTask& stopped, const QDateTime& end)
{
    // The length comes from the run's own start and the reported end, not from the last tick
    // shown.
    m_tasks->AddStoppedRun(stopped.TaskCode, ElapsedMs(stopped.StartTime, end));
}
