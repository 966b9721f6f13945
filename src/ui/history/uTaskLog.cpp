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
#include "ui/history/DayBar.h"
#include "ui/history/HistorySearch.h"
#include "ui/models/TaskLogModel.h"
#include "ui/widgets/ErrorReport.h"

#include <QPushButton>
#include <QTimer>

TfrmTaskLog::TfrmTaskLog(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
    , m_entries(new TaskLogModel(this))
    , m_today(Clock::Now().date())
    , m_day(m_today)
{
    setObjectName(QStringLiteral("frmTaskLog"));
    BuildLayout();
    connect(btAddTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btAddTaskLogClick);
    connect(btEditTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btEditTaskLogClick);
    connect(btDeleteTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btDeleteTaskLogClick);
    connect(gridTaskLog, &Grid::DoubleClicked, this, &TfrmTaskLog::btEditTaskLogClick);
    connect(searchEntries, &HistorySearch::OpenEntry, this,
        [this](const QDate& day, int entryCode) { Guarded([&] { ShowDay(day, entryCode); }); });
    BindGridKeys(*gridTaskLog, { btAddTaskLog, btEditTaskLog, btDeleteTaskLog, true, {} });
    BindDayKeys();
    if (m_context.Timing) {
        connect(m_context.Timing, &TimingSession::Started, this, &TfrmTaskLog::AddRunningTaskLog);
        connect(m_context.Timing, &TimingSession::Stopped, this, &TfrmTaskLog::EndRunningTaskLog);
    }
    m_midnight = new QTimer(this);
    m_midnight->setObjectName(QStringLiteral("tmMidnight"));
    m_midnight->setSingleShot(true);
    m_midnight->setTimerType(Qt::PreciseTimer);
    connect(m_midnight, &QTimer::timeout, this, &TfrmTaskLog::FollowToday);
    ArmMidnightTimer();
    UpdateButtons();
}

void TfrmTaskLog::LoadTaskLog()
{
    LoadDay(0);
}

void TfrmTaskLog::LoadDay(int selectEntryCode)
{
    CatchUpWithToday();
    ApplyLanguage();
    // Everything is read before the grid is touched, so that a failing read leaves it as it was.
    // Today's view also lists the entries that start after today (written before the clock was
    // set back), so that no entry is out of reach.
    TVelorinDataBase& dataBase = *m_context.DataBase;
    const QVector<TaskLogRow> entries
        = m_day == m_today ? dataBase.TaskLogsStartingFrom(DbTime::DayStart(m_day)) : dataBase.TaskLogsOfDay(m_day);
    const TimingSession* timing = m_context.Timing;
    const int runningCode = timing && timing->TimerRunning() ? timing->RunningTask().TaskLogCode : 0;
    QVector<TaskLogLine> lines;
    lines.reserve(entries.size());
    for (const TaskLogRow& entry : entries)
        lines.append(TaskLogModel::LineOf(entry, dataBase.GetTaskName(entry.taskCode), entry.code == runningCode));

    const auto codeOf = [this](int row) { return m_entries->RowAt(row).entry.code; };
    SelectionMemo selection = m_loadedDay == m_day ? RememberSelection(*gridTaskLog, codeOf) : SelectionMemo{};
    if (selectEntryCode != 0)
        selection = { -1, selectEntryCode };
    m_entries->SetLines(std::move(lines));
    // The running row shows its time at once, not only from the next tick.
    if (runningCode != 0)
        m_entries->SetRunningElapsed(timing->ElapsedNow());
    m_loadedDay = m_day;
    RestoreSelection(*gridTaskLog, codeOf, selection);
    if (selectEntryCode != 0)
        gridTaskLog->ScrollToRow(gridTaskLog->SelectedRow());
    UpdateButtons();
    ShowDayTotal();
}

bool TfrmTaskLog::IsRunning(int row) const
{
    return m_entries->RowAt(row).running;
}

void TfrmTaskLog::AddRunningTaskLog(const TRunningTask& running)
{
    // The running entry belongs to the day it starts on.
    const QDateTime start = running.StartTime;
    if (start.date() != m_day)
        return;
    const TaskLogRow entry{ running.TaskLogCode, running.TaskCode, running.CategoryCode, start, start };
    m_entries->InsertRunning(TaskLogModel::LineOf(entry, running.TaskName, true));
    UpdateButtons();
    ShowDayTotal();
}

void TfrmTaskLog::EndRunningTaskLog(const TRunningTask& stopped, const QDateTime& end)
{
    // A run past midnight ends this row at the last moment of its day; the new day's piece is a
    // row of its own at the next reload.
    m_entries->EndRunning(stopped.TaskLogCode, SplitAtMidnight(stopped.StartTime, end).first().end);
    UpdateButtons();
    ShowDayTotal();
}

void TfrmTaskLog::ShowRunningTime(qint64 elapsedMs)
{
    if (CatchUpWithToday())
        ReloadAll();
    m_entries->SetRunningElapsed(elapsedMs);
    ShowDayTotal();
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
