// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"

// Hamster's SQLite store: each category becomes a project, each activity a task and each fact an
// entry (its number is the record's line). Times are local. An activity without a category goes
// to the project "Unsorted", as Hamster shows it; the running fact has no end. Tags and
// descriptions are dropped and counted. Throws ImportError.
ImportSource ReadHamster(const QString& path);
