// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/totals/Periods.h"

namespace {

// Must step exactly as PeriodStep does in the database, or the periods listed here and the totals'
// periods would drift apart. A month's start has to be its first day: addMonths shortens 31
// January to the end of February, and later steps would stay there.
QDate NextPeriod(const QDate& start, TotalsPeriod period)
{
    switch (period) {
    case TotalsPeriod::Week:
        return start.addDays(7);
    case TotalsPeriod::Month:
        return start.addMonths(1);
    case TotalsPeriod::Day:
        break;
    }
    return start.addDays(1);
}

QString TwoDigits(int value)
{
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

} // namespace

QVector<QDate> PeriodsOfSpan(const QDate& first, const QDate& last, TotalsPeriod period)
{
    QVector<QDate> periods;
    if (!first.isValid() || !last.isValid())
        return periods;
    for (QDate start = PeriodStart(first, period); start <= last; start = NextPeriod(start, period))
        periods.append(start);
    return periods;
}

QString PeriodLabel(const QDate& start, TotalsPeriod period)
{
    switch (period) {
    case TotalsPeriod::Week: {
        int weekYear = 0;
        // The ISO week's year can differ from the date's: 2024-12-30 falls in week 1 of 2025, so
        // its label is "2025-W01".
        const int week = start.weekNumber(&weekYear);
        return QString::number(weekYear) + QStringLiteral("-W") + TwoDigits(week);
    }
    case TotalsPeriod::Month:
        return QString::number(start.year()) + QLatin1Char('-') + TwoDigits(start.month());
    case TotalsPeriod::Day:
        break;
    }
    return start.toString(Qt::ISODate);
}
