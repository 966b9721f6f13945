// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

// The periods the overview's totals are summed by: calendar days, weeks from Monday to Sunday,
// calendar months. Its values are bound into the store's statement.
enum class TotalsPeriod { Day = 0, Week = 1, Month = 2 };

// The first day of the period that holds the day: the day itself, the Monday of its week, or the
// first of its month.
inline QDate PeriodStart(const QDate& day, TotalsPeriod period)
{
    switch (period) {
    case TotalsPeriod::Week:
        return day.addDays(1 - day.dayOfWeek());
    case TotalsPeriod::Month:
        return QDate(day.year(), day.month(), 1);
    case TotalsPeriod::Day:
        break;
    }
    return day;
}

// One task's time in one period, under the project the task is in.
struct PeriodTotalRow {
    int taskCode = 0;
    QString taskName;
    int categoryCode = 0;
    QString categoryName;
    QDate period; // the period's first day: the day, the week's Monday, the month's first
    qint64 durationMs = 0;
};
