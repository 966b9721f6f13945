// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history/uTaskLog.h"

#include "core/AppContext.h"
#include "core/platform/Clock.h"
#include "core/store/DbTime.h"
#include "core/store/MidnightSplit.h"
#include "core/store/uDataBase.h"
#include "core/tracking/RunningTask.h"
#include "core/tracking/TimingSession.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridKeys.h"
#include "ui/grid/PanelGrid.h"
#include "ui/models/TaskLogModel.h"

#include <QPushButton>

TfrmTaskLog::TfrmTaskLog(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_entries(new TaskLogModel(this))
{
    setObjectName(QStringLiteral("frmTaskLog"));
    BuildLayout();
    connect(btAddTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btAddTaskLogClick);
    connect(btEditTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btEditTaskLogClick);
    connect(btDeleteTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btDeleteTaskLogClick);
    connect(gridTaskLog, &Grid::DoubleClicked, this, &TfrmTaskLog::btEditTaskLogClick);
    BindGridKeys(*gridTaskLog, { btAddTaskLog, btEditTaskLog, btDeleteTaskLog, true, {} });
    if (m_context.Timing) {
        connect(m_context.Timing, &TimingSession::Started, this, &TfrmTaskLog::AddRunningTaskLog);
        connect(m_context.Timing, &TimingSession::Stopped, this, &TfrmTaskLog::EndRunningTaskLog);
    }
    UpdateButtons();
}

void TfrmTaskLog::LoadTaskLog()
{
    ApplyLanguage();
    // Everything is read before the grid is touched, so that a failing read leaves it as it was.
    TVelorinDataBase& dataBase = *m_context.DataBase;
    const QVector<TaskLogRow> entries = dataBase.TaskLogsStartingFrom(DbTime::DayStart(Clock::Now().date()));
    const TimingSession* timing = m_context.Timing;
    const int runningCode = timing && timing->TimerRunning() ? timing->RunningTask().TaskLogCode : 0;
    QVector<TaskLogLine> lines;
    lines.reserve(entries.size());
    for (const TaskLogRow& entry : entries)
        lines.append(TaskLogModel::LineOf(entry, dataBase.GetTaskName(entry.taskCode), entry.code == runningCode));

    const auto codeOf = [this](int row) { return m_entries->RowAt(row).entry.code; };
    const SelectionMemo selection = RememberSelection(*gridTaskLog, codeOf);
    m_entries->SetLines(std::move(lines));
    RestoreSelection(*gridTaskLog, codeOf, selection);
    UpdateButtons();
}

bool TfrmTaskLog::IsRunning(int row) const
{
    return m_entries->RowAt(row).running;
}

void TfrmTaskLog::AddRunningTaskLog(const TRunningTask& running)
{
    const QDateTime start = running.StartTime;
    const TaskLogRow entry{ running.TaskLogCode, running.TaskCode, running.CategoryCode, start, start };
    m_entries->InsertRunning(TaskLogModel::LineOf(entry, running.TaskName, true));
    UpdateButtons();
}

void TfrmTaskLog::EndRunningTaskLog(const TRunningTask& stopped, const QDateTime& end)
{
    // A run past midnight ends this row at the last moment of its day; the new day's piece is a
    // row of its own at the next reload.
    m_entries->EndRunning(stopped.TaskLogCode, SplitAtMidnight(stopped.StartTime, end).first().end);
    UpdateButtons();
}

void TfrmTaskLog::ShowRunningTime(qint64 elapsedMs)
{
    m_entries->SetRunningElapsed(elapsedMs);
}

void TfrmTaskLog::SetTaskChoice(const TaskChoice& choice)
{
    m_taskChoice = choice;
    UpdateButtons();
}

void TfrmTaskLog::UpdateButtons()
{
    btAddTaskLog->setEnabled(m_taskChoice.HasProjectAndTask);
    const bool hasEntries = m_entries->rowCount() > 0;
    btEditTaskLog->setEnabled(hasEntries);
    btDeleteTaskLog->setEnabled(hasEntries);
}

int TfrmTaskLog::SelectedRow() const
{
    return gridTaskLog->SelectedRow();
}
