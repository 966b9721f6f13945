// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The task panel's part of timing: its Start and Stop cells ask the timing session, and its rows
// follow what the session reports.
#include "ui/tasks/uTaskList.h"

#include "core/AppContext.h"
#include "core/tracking/Durations.h"
#include "core/tracking/TimingSession.h"
#include "ui/grid/Grid.h"
#include "ui/tasks/TaskListColumns.h"
#include "ui/widgets/ErrorReport.h"

namespace {

bool IsTaskRow(const Grid& grid, int row)
{
    return row >= 1 && row < grid.RowCount();
}

} // namespace

void TfrmTaskList::gridTaskListButtonClick(int col, int row)
{
    if (col == TaskCol::Start && IsTaskRow(*gridTaskList, row))
        Guarded([&] { StartTaskAtRow(row); });
    else if (col == TaskCol::Stop)
        Guarded([&] { StopRunningTask(); });
}

void TfrmTaskList::StartOrStopAtRow(int row)
{
    const TimingSession& timing = *m_context.Timing;
    const bool timed = timing.TimerRunning() && timing.RunningTask().TaskCode == LineAt(row).task.code;
    gridTaskListButtonClick(timed ? TaskCol::Stop : TaskCol::Start, row);
}

void TfrmTaskList::StartTaskAtRow(int row)
{
    const TaskLine line = LineAt(row);
    m_context.Timing->Start({ line.task.code, line.task.categoryCode, line.task.name });
}

void TfrmTaskList::StopRunningTask()
{
    m_context.Timing->Stop();
}

void TfrmTaskList::ShowStartedTask(const TRunningTask& running)
{
    const int row = FindTaskRow(running.TaskCode);
    gridTaskList->SelectRow(row);
    // The running colours show at once rather than with the first tick a second later.
    ShowDurations(row, 0);
}

void TfrmTaskList::ShowRunningTime(qint64 elapsedMs)
{
    const int taskCode = m_context.Timing->RunningTask().TaskCode;
    if (!ShowRunningBarOnly(taskCode, elapsedMs))
        ShowDurations(FindTaskRow(taskCode), elapsedMs);
}

void TfrmTaskList::AddRunningTimeToRow(const TRunningTask& stopped, const QDateTime& end)
{
    const int row = FindTaskRow(stopped.TaskCode);
    if (row >= 1) {
        TaskLine line = LineAt(row);
        line.dayMs = line.dayMs / 1000 * 1000 + ElapsedMs(stopped.StartTime, end) / 1000 * 1000;
        gridTaskList->Model().SetRowData(row, QVariant::fromValue(line));
        gridTaskList->SetCell(TaskCol::DurationTime, row, QString::number(line.dayMs / 1000));
    }
    // The stopped row leaves the running colours at once rather than at the next refill.
    ShowDurations(0, 0);
}
