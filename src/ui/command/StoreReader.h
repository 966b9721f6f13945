// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/command/Calendar.h"

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

struct sqlite3;

// Why the store could not be read (the engine's reason).
class StoreFailure : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

struct OpenEntry {
    std::string task;
    std::string project;
    std::int64_t startMs = 0;
};

struct TaskName {
    std::string task;
    std::string project;
};

// One task's time in the span, or in one period of it, under the project the task is in now.
struct TaskTotalRow {
    int projectCode = 0;
    std::string project;
    int taskCode = 0;
    std::string task;
    std::string periodStart; // "YYYY-MM-DD", the period's first day; empty without grouping
    std::int64_t durationMs = 0;
};

// The window program's store, opened read-only with SQLite's C API: the command never writes it
// and never takes the program's lock. Every statement of the command lives here.
class StoreReader {
public:
    // Throws StoreFailure when the file cannot be opened as a database.
    explicit StoreReader(const std::string& path);
    ~StoreReader();
    StoreReader(const StoreReader&) = delete;
    StoreReader& operator=(const StoreReader&) = delete;

    // The entry when it is still as a running task leaves it: its end equal to its start, of
    // that task, started at that instant.
    std::optional<OpenEntry> FindOpenEntry(int entryCode, int taskCode, std::int64_t startMs);
    // Every task with its project, in the window's order.
    std::vector<TaskName> Tasks();
    // The sums of the overview's totals: the entries that start on the span's days, per task, and
    // per period when grouped; tasks without time are left out.
    std::vector<TaskTotalRow> Totals(const CivilDay& first, const CivilDay& last, Grouping grouping);

private:
    sqlite3* m_db = nullptr;
};
