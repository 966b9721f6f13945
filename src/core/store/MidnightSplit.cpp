// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/MidnightSplit.h"

#include "core/store/DbTime.h"

QVector<TimeSpan> SplitAtMidnight(const QDateTime& start, const QDateTime& end)
{
    const QDate firstDay = start.date();
    const QDate lastDay = end.date();
    // An end before the start also comes back as one unchanged piece.
    if (lastDay <= firstDay)
        return { { start, end } };

    QVector<TimeSpan> pieces;
    // One piece for each day touched: from the 3rd to the 5th, daysTo gives 2, so 3 pieces.
    pieces.reserve(int(firstDay.daysTo(lastDay)) + 1);
    pieces.append({ start, DbTime::DayLastSecond(firstDay) });
    // Runs not at all when the two days are neighbours.
    for (QDate day = firstDay.addDays(1); day < lastDay; day = day.addDays(1))
        pieces.append({ DbTime::DayStart(day), DbTime::DayLastSecond(day) });
    pieces.append({ DbTime::DayStart(lastDay), end });
    return pieces;
}
