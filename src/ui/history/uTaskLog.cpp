#include "ui/history/uTaskLog.h"

#include "ui/app/AppContext.h"
#include "ui/grid/Grid.h"
#include "core/formats/DateTimeText.h"
#include "ui/history/TaskLogColumns.h"
#include "core/platform/Clock.h"
#include "core/store/DbTime.h"
#include "core/store/MidnightSplit.h"
#include "core/store/uDataBase.h"
#include "ui/tasks/uTaskList.h"
#include "core/tracking/Durations.h"
#include "core/tracking/RunningTask.h"
#include "ui/widgets/PanelParts.h"

#include <QPushButton>

#include <algorithm>
#include <vector>

using namespace TaskLogColumns;

namespace {

// The End of the entry being timed; Edit and Delete refuse a row that shows it.
const QString kRunningEnd = QStringLiteral("-");
constexpr qreal kTimePointSize = 7;

const BarColors kRunningColors{ { 255, 128, 128 }, { 255, 255, 255 }, { 255, 255, 255 }, { 255, 128, 128 } };
const BarColors kOrdinaryColors{ { 255, 255, 0 }, { 255, 255, 255 }, { 0, 0, 0 }, { 0, 0, 0 } };

bool SameColors(const BarColors& a, const BarColors& b)
{
    return a.bar == b.bar && a.rest == b.rest && a.textOverBar == b.textOverBar && a.textOverRest == b.textOverRest;
}

// The cells show whole seconds, and every time the panel uses is the one it shows.
QDateTime WholeSecond(const QDateTime& moment)
{
    const QTime time = moment.time();
    return QDateTime(moment.date(), QTime(time.hour(), time.minute(), time.second()));
}

bool HasProjectAndTask(const TfrmTaskList& tasks)
{
    return tasks.gridCategory && tasks.gridTaskList && tasks.gridCategory->RowCount() > 1
        && tasks.gridTaskList->RowCount() > 1;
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

    const SelectionMemo selection = RememberSelection(*gridTaskLog, Code);
    const TTracking* tracking = m_context.Tracking;
    gridTaskLog->setUpdatesEnabled(false);
    gridTaskLog->ClearToHeader();
    for (qsizetype i = 0; i < entries.size(); ++i) {
        const int row = gridTaskLog->AppendRow();
        FillRow(row, entries[i], taskNames[i]);
        if (tracking && tracking->TimerRunning && entries[i].code == tracking->RunningTask.TaskLogCode)
            MarkRunning(row);
    }
    gridTaskLog->setUpdatesEnabled(true);
    RestoreSelection(*gridTaskLog, Code, selection);
    UpdateButtons();
    ShowDurations(0, 0);
}

void TfrmTaskLog::FillRow(int row, const TaskLogRow& entry, const QString& taskName)
{
    Grid& grid = *gridTaskLog;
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
    gridTaskLog->SetFontPointSize(col, row, kTimePointSize);
}

void TfrmTaskLog::MarkRunning(int row)
{
    gridTaskLog->SetCell(End, row, kRunningEnd);
    gridTaskLog->SetSortKey(End, row, QVariant());
}

bool TfrmTaskLog::IsRunning(int row) const
{
    return gridTaskLog->Cell(End, row) == kRunningEnd;
}

QDateTime TfrmTaskLog::TimeAt(int col, int row) const
{
    const GridCell* cell = gridTaskLog->Model().CellAt(col, row);
    return cell ? cell->sortKey.toDateTime() : QDateTime();
}

void TfrmTaskLog::SetStoredSeconds(int row)
{
    const qint64 ms = ElapsedMs(TimeAt(Start, row), TimeAt(End, row));
    gridTaskLog->SetCell(StoredSeconds, row, QString::number(ms / 1000));
}

qint64 TfrmTaskLog::StoredMs(int row) const
{
    return gridTaskLog->Cell(StoredSeconds, row).toLongLong() * 1000;
}

int TfrmTaskLog::FindTaskLogRow(int entryCode) const
{
    return gridTaskLog->FindRow(Code, QString::number(entryCode));
}

void TfrmTaskLog::ShowDurations(int runningRow, qint64 runningMs)
{
    const int rowCount = gridTaskLog->RowCount();
    std::vector<qint64> durations(rowCount, 0);
    qint64 longest = 0;
    for (int row = 1; row < rowCount; ++row) {
        durations[row] = StoredMs(row) + (row == runningRow ? runningMs : 0);
        longest = std::max(longest, durations[row]);
    }
    for (int row = 1; row < rowCount; ++row)
        ShowDuration(row, durations[row], longest, row == runningRow);
}

// Only a cell that changes is written: the tick comes every second, and most rows stay as they are.
void TfrmTaskLog::ShowDuration(int row, qint64 ms, qint64 longestMs, bool running)
{
    const int percent = BarPercent(ms, longestMs);
    const QString text = DurationText(ms);
    const BarColors& colors = running ? kRunningColors : kOrdinaryColors;
    const GridCell* cell = gridTaskLog->Model().CellAt(Duration, row);
    if (cell && cell->kind == CellKind::Bar && cell->barValue == percent && cell->text == text
        && SameColors(cell->barColors, colors))
        return;
    gridTaskLog->SetBar(Duration, row, percent, text, colors);
}

void TfrmTaskLog::AddRunningTaskLog(int entryCode, int taskCode, int projectCode)
{
    const QString taskName = m_context.DataBase->GetTaskName(taskCode);
    const QDateTime now = Clock::Now();
    const int row = gridTaskLog->InsertRow(1);
    FillRow(row, { entryCode, taskCode, projectCode, now, now }, taskName);
    MarkRunning(row);
}

void TfrmTaskLog::EndRunningTaskLog(int entryCode)
{
    const int row = FindTaskLogRow(entryCode);
    if (row < 1)
        return;
    // The end the store has just written: now, never before the start, and a run past midnight
    // ends this row at the last second of its day (the new day's piece is a row of its own).
    const QDateTime start = TimeAt(Start, row);
    const QDateTime end = SplitAtMidnight(start, std::max(Clock::Now(), start)).first().end;
    SetTime(End, row, end);
    SetStoredSeconds(row);
}

void TfrmTaskLog::UpdateButtons()
{
    const TfrmTaskList* tasks = m_context.frmTaskList;
    btAddTaskLog->setEnabled(tasks && HasProjectAndTask(*tasks));
    const bool hasEntries = gridTaskLog->RowCount() > 1;
    btEditTaskLog->setEnabled(hasEntries);
    btDeleteTaskLog->setEnabled(hasEntries);
}

int TfrmTaskLog::SelectedRow() const
{
    return gridTaskLog->SelectedRow();
}
