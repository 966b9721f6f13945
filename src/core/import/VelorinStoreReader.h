// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"

// Another Velorin.db (a second computer's), opened read-only: each entry under its task's project
// with its note; the entry's code is the record's line. An entry split at midnight there comes
// as its day pieces, which match the pieces written here. The entry of a task being timed there
// (its end still at its start) is open. Throws ImportError.
ImportSource ReadVelorinStore(const QString& path);
