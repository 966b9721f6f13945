// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"

#include <optional>

class TVelorinDataBase;

// Whether the time entry still exists together with its task. Deleting a task or its project
// takes the task's entries with it, also the entry of a task that is being timed. Asked before the
// entry's end is written, so a failure is reported as that write's.
bool RunningEntryExists(TVelorinDataBase& dataBase, int taskLogCode);

// The time entry with its task still there, or nothing.
std::optional<TaskLogRow> FindRunningEntry(TVelorinDataBase& dataBase, int taskLogCode);
