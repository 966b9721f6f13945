// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

// The rules a time entry typed by hand must keep, in the order they are checked.
enum class EntryRule {
    None, // every rule is kept
    StartBeforeEnd,
    NotInTheFuture, // neither end lies after the clock's now
    UnderADay, // less than 24 hours as the wall clock reads them
};

// The first rule that the span breaks; reads the clock once.
EntryRule BrokenEntryRule(const QDateTime& start, const QDateTime& end);
