// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/command/DataPlace.h"
#include "ui/command/StoreReader.h"

#include <cstdint>
#include <optional>
#include <string>

// The running task's sign of life as the window program keeps it in TEMP/ (key=value lines,
// instants in UTC milliseconds).
struct SignOfLifeRecord {
    int entryCode = 0;
    int taskCode = 0;
    std::int64_t startMs = 0;
};

std::optional<SignOfLifeRecord> ReadSignOfLife(const std::string& path);

// True when some process holds a lock on the file (read from /proc/locks by its device and
// inode): the lock is only looked at, never taken.
bool LockIsHeld(const std::string& path);

// True when the window program runs on this store: it holds the lock beside the data, or, where
// that lock file is missing, the user's lock.
bool WindowProgramRuns(const DataPlace& place);

// The task being timed: the window program runs and its sign of life names an entry that is still
// open in the store. Nothing otherwise, also for a sign of life a crash left behind.
std::optional<OpenEntry> FindTimedEntry(const DataPlace& place, StoreReader& store);
