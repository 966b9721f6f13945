// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/TaskLogModel.h"

#include "core/formats/DateTimeText.h"
#include "core/tracking/Durations.h"
#include "ui/grid/GridRoles.h"

namespace {

// The End of the entry being timed.
const QString kRunningEnd = QStringLiteral("-");

const BarColors kRunningColors{ { 255, 128, 128 }, { 255, 255, 255 }, { 255, 255, 255 }, { 255, 128, 128 } };
const BarColors kOrdinaryColors{ { 255, 255, 0 }, { 255, 255, 255 }, { 0, 0, 0 }, { 0, 0, 0 } };

// Cuts the length to whole seconds: 2,999 ms becomes 2,000. LineOf and EndRunning both use it, so
// listed and just-ended entries are rounded alike.
qint64 StoredMsOf(const TaskLogRow& entry)
{
    return ElapsedMs(entry.start, entry.end) / 1000 * 1000;
}

} // namespace

// The headings stand in the order of the Column enum, because CellData picks its content by the
// same numbers.
TaskLogModel::TaskLogModel(QObject* parent)
    : RunningRowTable({ QStringLiteral("Task Name"), QStringLiteral("Duration"), QStringLiteral("Start"),
                          QStringLiteral("End"), QStringLiteral("Note") },
        Duration, parent)
{
    for (int col : { Duration, Start, End })
        SetColumnAlignment(col, Qt::AlignHCenter);
}

TaskLogLine TaskLogModel::LineOf(const TaskLogRow& entry, const QString& taskName, bool running)
{
    return { entry, taskName, running, StoredMsOf(entry) };
}

QVariant TaskLogModel::CellData(int row, int col, int role) const
{
    const TaskLogLine& line = m_rows[row];
    switch (col) {
    case Name:
        return role == Qt::DisplayRole ? QVariant(line.taskName) : QVariant();
    case Duration:
        // The running flag alone picks the colours, so clearing it in EndRunning also returns the
        // bar to the ordinary ones.
        return BarCell(row, role, QVariant::fromValue(line.running ? kRunningColors : kOrdinaryColors));
    case Start:
        return TimeCell(line.entry.start, true, role);
    case Note:
        return role == Qt::DisplayRole ? QVariant(line.entry.note) : QVariant();
    default:
        // The End column. While the entry runs its stored end is not shown, and TimeCell gives the
        // dash instead.
        return TimeCell(line.entry.end, !line.running, role);
    }
}

// The moment shown is also the cell's sort key: a header click sorts by time, not by text.
QVariant TaskLogModel::TimeCell(const QDateTime& moment, bool shown, int role) const
{
    switch (role) {
    case Qt::DisplayRole:
        return shown ? DateTimeToText(moment) : kRunningEnd;
    case GridRole::SortKey:
        // The dash stands for no moment, so the running entry's End has an empty sort key.
        return shown ? QVariant(WholeSecond(moment)) : QVariant();
    case GridRole::PointSize:
        return TimePointSize * Theme::FontScale();
    default:
        return {};
    }
}

void TaskLogModel::SetLines(QVector<TaskLogLine> lines)
{
    SetRows(std::move(lines));
}

void TaskLogModel::InsertRunning(const TaskLogLine& line)
{
    // Row 0 keeps the newest entry on top. The row must be added between the begin and end calls,
    // or views would lose track of their rows.
    beginInsertRows({}, 0, 0);
    m_rows.prepend(line);
    // Set here whatever the caller passed, since FindRunningRow knows the running entry only by
    // this flag.
    m_rows.first().running = true;
    Remeasure();
    endInsertRows();
    RestartRunning();
}

void TaskLogModel::EndRunning(int entryCode, const QDateTime& end)
{
    const int row = RowOfEntry(entryCode);
    if (row >= 0) {
        TaskLogLine& line = m_rows[row];
        line.entry.end = end;
        // StoredMs returns this kept value, so it has to be worked out again once the end is
        // replaced; otherwise the bar would go on using the old length.
        line.storedMs = StoredMsOf(line.entry);
        line.running = false;
        // The end, the duration and the bar's colours change together, so the whole row is
        // announced.
        emit dataChanged(index(row, 0), index(row, ColumnCount - 1));
    }
    // Also reached when the entry is not listed; in that case no row has been changed.
    RestartRunning();
}

int TaskLogModel::RowOfEntry(int entryCode) const
{
    return FindRow([&](const TaskLogLine& line) { return line.entry.code == entryCode; });
}

int TaskLogModel::FindRunningRow() const
{
    return FindRow([](const TaskLogLine& line) { return line.running; });
}
