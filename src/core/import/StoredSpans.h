// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/ImportRows.h"
#include "core/store/MidnightSplit.h"

#include <QSet>
#include <QVector>

// The stored entries as an import compares with them: their rows by task and span to the second
// (for duplicates), and their spans by start (for overlaps), made once from one read of the store.
class StoredSpans {
public:
    explicit StoredSpans(const QVector<EntryKey>& stored);

    // Adds an entry's day pieces as the store would write them, unless every piece is stored
    // already (or was added before) for that task: then false.
    bool AddUnlessStored(int taskKey, const QVector<TimeSpan>& pieces);
    // Whether a stored entry of any task overlaps startInstant..endInstant (touching is not).
    bool OverlapsStored(qint64 startInstant, qint64 endInstant) const;

    struct Row {
        int taskKey = 0;
        qint64 startSecond = 0;
        qint64 endSecond = 0;
        bool operator==(const Row&) const = default;
    };

private:
    QSet<Row> m_rows;
    // Stored spans by start, with the latest end among each span and those before it.
    QVector<qint64> m_starts;
    QVector<qint64> m_latestEnds;
};

size_t qHash(const StoredSpans::Row& row, size_t seed = 0) noexcept;
