// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/SearchResultsModel.h"

#include "core/formats/DateTimeText.h"
#include "core/tracking/Durations.h"
#include "ui/grid/GridRoles.h"

#include <QLocale>

namespace {

// A moment as one number that orders it: whole days, then the time of day.
qint64 MomentKey(const WallClock& moment)
{
    // The time of day is below 86,400,000 ms, so a later day outranks any time on an earlier one.
    // Day 2,460,000 at one second past midnight gives 212,544,000,001,000.
    return moment.date.toJulianDay() * 86'400'000 + moment.time.msecsSinceStartOfDay();
}

} // namespace

SearchResultsModel::SearchResultsModel(QObject* parent)
    : RowTable({ QStringLiteral("Date"), QStringLiteral("Task Name"), QStringLiteral("Project"),
                   QStringLiteral("Start"), QStringLiteral("End"), QStringLiteral("Duration") },
        parent)
    , m_dateFormat(ShortDateFormat())
    , m_timeFormat(LongTimeFormat())
{
    // Task and Project keep the left alignment the base class starts with.
    for (int col : { Date, Start, End, Duration })
        SetColumnAlignment(col, Qt::AlignHCenter);
}

void SearchResultsModel::SetEntries(QVector<FoundEntry> entries)
{
    ResetRows(std::move(entries));
}

QVariant SearchResultsModel::CellData(int row, int col, int role) const
{
    const FoundEntry& entry = m_rows[row];
    if (role == Qt::DisplayRole)
        return Text(entry, col);
    // The base class's sort asks for this role first, and falls back to the displayed text when
    // the key is invalid.
    if (role == GridRole::SortKey)
        return SortKey(entry, col);
    return {};
}

QVariant SearchResultsModel::Text(const FoundEntry& entry, int col) const
{
    const QLocale locale;
    switch (col) {
    case Date:
        return locale.toString(entry.start.date, m_dateFormat);
    case Task:
        return entry.taskName;
    case Project:
        return entry.projectName;
    case Start:
        return locale.toString(entry.start.time, m_timeFormat);
    case End:
        return locale.toString(entry.end.time, m_timeFormat);
    // Duration is the one column left.
    default:
        return DurationText(entry.durationMs);
    }
}

QVariant SearchResultsModel::SortKey(const FoundEntry& entry, int col)
{
    switch (col) {
    case Date:
    // Start shows only a time but sorts by the full moment, just as Date does: 09:00 on Tuesday
    // comes after 17:00 on Monday.
    case Start:
        return MomentKey(entry.start);
    case End:
        return MomentKey(entry.end);
    case Duration:
        return entry.durationMs;
    // Task and Project have no key, so they are ordered by their names as shown.
    default:
        return {};
    }
}
