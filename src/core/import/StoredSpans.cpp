// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/StoredSpans.h"

#include "core/store/DbTime.h"

#include <QHashFunctions>

#include <algorithm>
#include <limits>

namespace {

// Whole seconds: a stored end of 23:59:59.999 matches an entry that ends at 23:59:59.
qint64 Second(qint64 instant)
{
    return instant >= 0 ? instant / 1000 : (instant - 999) / 1000;
}

} // namespace

size_t qHash(const StoredSpans::Row& row, size_t seed) noexcept
{
    return qHashMulti(seed, row.taskKey, row.startSecond, row.endSecond);
}

StoredSpans::StoredSpans(const QVector<EntryKey>& stored)
{
    m_rows.reserve(stored.size());
    QVector<EntryKey> byStart = stored;
    std::sort(byStart.begin(), byStart.end(),
        [](const EntryKey& a, const EntryKey& b) { return a.startInstant < b.startInstant; });
    m_starts.reserve(byStart.size());
    m_latestEnds.reserve(byStart.size());
    qint64 latestEnd = std::numeric_limits<qint64>::min();
    for (const EntryKey& key : byStart) {
        m_rows.insert({ key.taskCode, Second(key.startInstant), Second(key.endInstant) });
        latestEnd = std::max(latestEnd, key.endInstant);
        m_starts.append(key.startInstant);
        m_latestEnds.append(latestEnd);
    }
}

bool StoredSpans::AddUnlessStored(int taskKey, const QVector<TimeSpan>& pieces)
{
    QVector<Row> rows;
    rows.reserve(pieces.size());
    for (const TimeSpan& piece : pieces) {
        const qint64 start = DbTime::Instant(piece.start);
        rows.append({ taskKey, Second(start), Second(std::max(start, DbTime::Instant(piece.end))) });
    }
    if (std::all_of(rows.cbegin(), rows.cend(), [this](const Row& row) { return m_rows.contains(row); }))
        return false;
    for (const Row& row : rows)
        m_rows.insert(row);
    return true;
}

bool StoredSpans::OverlapsStored(qint64 startInstant, qint64 endInstant) const
{
    // The stored spans that start before the end; one of them overlaps when the latest end among
    // them comes after the start.
    const auto startingBefore = std::lower_bound(m_starts.cbegin(), m_starts.cend(), endInstant);
    if (startingBefore == m_starts.cbegin())
        return false;
    return m_latestEnds[startingBefore - m_starts.cbegin() - 1] > startInstant;
}
