// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"

// Charm's SQLite store: its task tree placed as projects and tasks (see ImportTaskTree) and each
// event an entry (its id is the record's line). Times are local; the running event has no end.
// An event of a task not in the store, or whose times do not read, is unreadable. Comments are
// dropped and counted. Throws ImportError.
ImportSource ReadCharm(const QString& path);
