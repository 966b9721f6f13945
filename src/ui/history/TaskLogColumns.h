// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"

#include <QMetaType>

// The columns of the history grid. The last four are hidden and carry the row's data.
namespace TaskLogColumns {

constexpr int Name = 0;
constexpr int Duration = 1;
constexpr int Start = 2;
constexpr int End = 3;
constexpr int Code = 4;
constexpr int TaskCode = 5;
constexpr int CategoryCode = 6;
constexpr int StoredSeconds = 7; // end minus start, in whole seconds (dropping the fraction)
constexpr int Count = 8;

// Start and End are written in a smaller font.
constexpr qreal TimePointSize = 7;

} // namespace TaskLogColumns

// The record behind a history row: the entry as stored, its task's name, and whether it is the
// entry being timed (its End then shows "-"). The hidden columns are filled from it.
struct TaskLogLine {
    TaskLogRow entry;
    QString taskName;
    bool running = false;
    // End minus start in whole seconds, as milliseconds: worked out once, since the tick reads it
    // for every row and local times are slow to subtract.
    qint64 storedMs = 0;
};

Q_DECLARE_METATYPE(TaskLogLine)
