// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"

#include <QDate>
#include <QString>
#include <QStringView>
#include <QVector>

#include <functional>

struct sqlite3;

// What the user looks for: a piece of a task's or a project's name, typed as it comes, over the
// days firstDay..lastDay (an invalid day leaves that end open).
struct EntrySearchQuery {
    QString text;
    QDate firstDay;
    QDate lastDay;
    // At most this many entries are handed back, the newest; the count and total cover all.
    int limit = 1000;
};

// One entry found, with the names it was found by: its task's, and its task's project's.
struct FoundEntry {
    int code = 0;
    int taskCode = 0;
    int categoryCode = 0;
    WallClock start;
    WallClock end;
    qint64 durationMs = 0;
    QString taskName;
    QString projectName;
};

struct EntrySearchResult {
    QVector<FoundEntry> entries; // newest first
    int count = 0; // every entry found, also those past the limit
    qint64 totalMs = 0;
    // False while the entries are listed but not yet counted and summed.
    bool counted = true;
};

// Whether the name holds the piece, letters compared without regard to case in every script
// (É and é, Д and д; ASCII-only folding is what SQLite's LIKE would give), both read in composed
// form. Every character is itself: "%" and "_" are no wildcards.
bool NameContains(QStringView name, QStringView piece);

// The search, run on an open connection to the store's file (the search's own, read-only one:
// see EntrySearchWorker). Names are matched by NameContains, also inside SQL through the function
// VelorinContains(text, piece), which this registers on the connection. Throws StoreError with
// the engine's message; a search stopped by the progress handler's answer throws too.
// Where counting all the entries found takes longer than listing the newest, `listed` is given
// the listed entries first (counted false).
using Listed = std::function<void(const EntrySearchResult&)>;
EntrySearchResult SearchEntries(sqlite3* db, const EntrySearchQuery& query, const Listed& listed = {});
