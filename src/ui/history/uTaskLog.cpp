// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history/uTaskLog.h"

#include "core/AppContext.h"
#include "core/formats/DateTimeText.h"
#include "core/platform/Clock.h"
#include "core/store/DbTime.h"
#include "core/store/MidnightSplit.h"
#include "core/store/uDataBase.h"
#include "core/tracking/Durations.h"
#include "core/tracking/RunningTask.h"
#include "core/tracking/TimingSession.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridKeys.h"
#include "ui/history/TaskLogColumns.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

using namespace TaskLogColumns;

namespace {

// The End of the entry being timed; Edit and Delete refuse a row that shows it.
const QString kRunningEnd = QStringLiteral("-");

const BarColors kRunningColors{ { 255, 128, 128 }, { 255, 255, 255 }, { 255, 255, 255 }, { 255, 128, 128 } };
const BarColors kOrdinaryColors{ { 255, 255, 0 }, { 255, 255, 255 }, { 0, 0, 0 }, { 0, 0, 0 } };

qint64 StoredMsOf(const TaskLogRow& entry)
{
    return ElapsedMs(entry.start, entry.end) / 1000 * 1000;
}

} // namespace

TfrmTaskLog::TfrmTaskLog(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskLog"));
    BuildLayout();
    connect(btAddTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btAddTaskLogClick);
    connect(btEditTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btEditTaskLogClick);
    connect(btDeleteTaskLog, &QPushButton::clicked, this, &TfrmTaskLog::btDeleteTaskLogClick);
    connect(gridTaskLog, &Grid::DoubleClicked, this, &TfrmTaskLog::btEditTaskLogClick);
    BindGridKeys(*gridTaskLog, { btAddTaskLog, btEditTaskLog, btDeleteTaskLog, true, {} });
    UpdateButtons();
}

void TfrmTaskLog::LoadTaskLog()
{
    ApplyLanguage();
    // Everything is read before the grid is touched, so that a failing read leaves it as it was.
    TVelorinDataBase& dataBase = *m_context.DataBase;
    const QVector<TaskLogRow> entries = dataBase.TaskLogsStartingFrom(DbTime::DayStart(Clock::Now().date()));
    QStringList taskNames;
    for (const TaskLogRow& entry : entries)
        taskNames.append(dataBase.GetTaskName(entry.taskCode));

    const auto codeOf = [this](int row) { return LineAt(row).entry.code; };
    const SelectionMemo selection = RememberSelection(*gridTaskLog, codeOf);
    const TimingSession* timing = m_context.Timing;
    gridTaskLog->setUpdatesEnabled(false);
    gridTaskLog->ClearToHeader();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int row = gridTaskLog->AppendRow();
        FillRow(row, entries[i], taskNames[i]);
        if (timing && timing->TimerRunning() && entries[i].code == timing->RunningTask().TaskLogCode)
            MarkRunning(row);
    }
    gridTaskLog->setUpdatesEnabled(true);
    RestoreSelection(*gridTaskLog, codeOf, selection);
    UpdateButtons();
    ShowDurations(0, 0);
}

void TfrmTaskLog::FillRow(int row, const TaskLogRow& entry, const QString& taskName)
{
    Grid& grid = *gridTaskLog;
    grid.Model().SetRowData(row, QVariant::fromValue(TaskLogLine{ entry, taskName, false, StoredMsOf(entry) }));
    grid.SetCell(Name, row, taskName);
    grid.SetBar(Duration, row, 0, DurationText(0), kOrdinaryColors);
    SetTime(Start, row, entry.start);
    SetTime(End, row, entry.end);
    grid.SetCell(Code, row, QString::number(entry.code));
    grid.SetCell(TaskCode, row, QString::number(entry.taskCode));
    grid.SetCell(CategoryCode, row, QString::number(entry.categoryCode));
    SetStoredSeconds(row);
}

// The moment shown is also kept as the cell's sort key: a header click then sorts by time, and
// Edit and Stop take the moment from it rather than parsing the text back.
void TfrmTaskLog::SetTime(int col, int row, const QDateTime& moment)
{
    gridTaskLog->SetCell(col, row, DateTimeToText(moment));
    gridTaskLog->SetSortKey(col, row, WholeSecond(moment));
    gridTaskLog->SetFontPointSize(col, row, TimePointSize * Theme::FontScale());
}

void TfrmTaskLog::MarkRunning(int row)
{
    TaskLogLine line = LineAt(row);
    line.running = true;
    gridTaskLog->Model().SetRowData(row, QVariant::fromValue(line));
    gridTaskLog->SetCell(End, row, kRunningEnd);
    gridTaskLog->SetSortKey(End, row, QVariant());
}

bool TfrmTaskLog::IsRunning(int row) const
{
    return LineAt(row).running;
}

TaskLogLine TfrmTaskLog::LineAt(int row) const
{
    return gridTaskLog->Model().Row<TaskLogLine>(row);
}

void TfrmTaskLog::SetStoredSeconds(int row)
{
    gridTaskLog->SetCell(StoredSeconds, row, QString::number(StoredMs(row) / 1000));
}

qint64 TfrmTaskLog::StoredMs(int row) const
{
    return LineAt(row).storedMs;
}

int TfrmTaskLog::FindTaskLogRow(int entryCode) const
{
    return gridTaskLog->Model().FindRowWhere<TaskLogLine>(
        [&](const TaskLogLine& line) { return line.entry.code == entryCode; });
}

void TfrmTaskLog::ShowDurations(int runningRow, qint64 runningMs)
{
    const int rowCount = gridTaskLog->RowCount();
    std::vector<qint64> durations(rowCount, 0);
    LongestBars shown(runningRow, rowCount);
    for (int row = 1; row < rowCount; ++row) {
        const qint64 stored = StoredMs(row);
        durations[row] = stored + (row == runningRow ? runningMs : 0);
        shown.Add(durations[row], row == runningRow, stored);
    }
    for (int row = 1; row < rowCount; ++row)
        ShowDuration(row, durations[row], shown.LongestMs(), row == runningRow);
    m_shownBars = shown;
}

bool TfrmTaskLog::ShowRunningBarOnly(int entryCode, qint64 elapsedMs)
{
    const std::optional<qint64> total = m_shownBars.RunningOnly(gridTaskLog->RowCount(), elapsedMs);
    const int row = m_shownBars.RunningRow();
    if (!total || LineAt(row).entry.code != entryCode)
        return false;
    ShowDuration(row, *total, m_shownBars.LongestMs(), true);
    return true;
}

// A bar written as it is redraws nothing: the tick comes every second, and most rows stay as they are.
void TfrmTaskLog::ShowDuration(int row, qint64 ms, qint64 longestMs, bool running)
{
    gridTaskLog->SetBar(
        Duration, row, BarPercent(ms, longestMs), DurationText(ms), running ? kRunningColors : kOrdinaryColors);
}

void TfrmTaskLog::AddRunningTaskLog(const TRunningTask& running)
{
    const QDateTime start = running.StartTime;
    const int row = gridTaskLog->InsertRow(1);
    FillRow(row, { running.TaskLogCode, running.TaskCode, running.CategoryCode, start, start }, running.TaskName);
    MarkRunning(row);
    ShowDurations(row, 0);
    UpdateButtons();
}

void TfrmTaskLog::EndRunningTaskLog(const TRunningTask& stopped, const QDateTime& end)
{
    const int row = FindTaskLogRow(stopped.TaskLogCode);
    if (row >= 1) {
        // A run past midnight ends this row at the last moment of its day; the new day's piece
        // is a row of its own at the next reload.
        TaskLogLine line = LineAt(row);
        line.entry.end = SplitAtMidnight(line.entry.start, end).first().end;
        line.storedMs = StoredMsOf(line.entry);
        line.running = false;
        gridTaskLog->Model().SetRowData(row, QVariant::fromValue(line));
        SetTime(End, row, line.entry.end);
        SetStoredSeconds(row);
    }
    ShowDurations(0, 0);
    UpdateButtons();
}

void TfrmTaskLog::ShowRunningTime(qint64 elapsedMs)
{
    const int entryCode = m_context.Timing->RunningTask().TaskLogCode;
    if (!ShowRunningBarOnly(entryCode, elapsedMs))
        ShowDurations(FindTaskLogRow(entryCode), elapsedMs);
}

void TfrmTaskLog::SetTaskChoice(const TaskChoice& choice)
{
    m_taskChoice = choice;
    UpdateButtons();
}

void TfrmTaskLog::UpdateButtons()
{
    btAddTaskLog->setEnabled(m_taskChoice.HasProjectAndTask);
    const bool hasEntries = gridTaskLog->RowCount() > 1;
    btEditTaskLog->setEnabled(hasEntries);
    btDeleteTaskLog->setEnabled(hasEntries);
}

int TfrmTaskLog::SelectedRow() const
{
    return gridTaskLog->SelectedRow();
}
