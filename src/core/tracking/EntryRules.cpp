// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/EntryRules.h"

#include "core/platform/Clock.h"

namespace {

constexpr qint64 kDayMs = 24 * 60 * 60 * 1000;

// The span as the wall clock reads it, which is how the store measures its entries: a day on
// which the clock is set back an hour still holds less than 24 hours of entries.
qint64 WallClockMs(const QDateTime& from, const QDateTime& to)
{
    return QDateTime(from.date(), from.time(), Qt::UTC).msecsTo(QDateTime(to.date(), to.time(), Qt::UTC));
}

} // namespace

EntryRule BrokenEntryRule(const QDateTime& start, const QDateTime& end)
{
    if (start >= end)
        return EntryRule::StartBeforeEnd;
    const QDateTime now = Clock::Now();
    if (start > now || end > now)
        return EntryRule::NotInTheFuture;
    if (WallClockMs(start, end) >= kDayMs)
        return EntryRule::UnderADay;
    return EntryRule::None;
}
