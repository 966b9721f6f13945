// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/QueryExec.h"
#include "core/store/uDataBase.h"

#include <QSqlQuery>

// The overview's totals by period. An entry belongs to the day it starts on, compared as its
// stored local date-time text, so a day of 23 or 25 hours is still one day, in one week and month.

namespace {

// The engine's date modifier from one period's first day to the next's.
QString PeriodStep(TotalsPeriod period)
{
    switch (period) {
    case TotalsPeriod::Week:
        return QStringLiteral("+7 days");
    case TotalsPeriod::Month:
        return QStringLiteral("+1 month");
    case TotalsPeriod::Day:
        break;
    }
    return QStringLiteral("+1 day");
}

} // namespace

QVector<PeriodTotalRow> TVelorinDataBase::PeriodTotals(const QDate& firstDay, const QDate& lastDay, TotalsPeriod period)
{
    // The periods are made by the engine from the first one's start; each task's time in each
    // period is one range of the index on (TaskCode, StartTime, StartInstant, EndInstant), summed
    // from the instants as the pie's totals are. Grouping the span's entries instead sorted a
    // hundred thousand rows for a year and took three times as long. A date alone sorts before
    // every time of its day, so "StartTime < next period's first day" ends a period at its last
    // millisecond. The task's project is the one it is under now.
    // clang-format off
    QSqlQuery& query = Prepared(QStringLiteral(
        "With Recursive P(First, Next) As ("
        "Select :FirstPeriod, date(:FirstPeriod, :Step) "
        "Union All Select Next, date(Next, :Step) From P Where Next <= :LastDay), "
        "T As MATERIALIZED (Select B.Code, B.TaskName, B.CategoryCode, C.CategoryName, "
        "C.SortOrder As ProjectOrder, B.SortOrder As TaskOrder, P.First As Period, "
        "(Select SUM(A.EndInstant - A.StartInstant) From \"TaskLog.DAT\" A Where A.TaskCode=B.Code "
        "And A.StartTime >= max(P.First, :FirstDay) And A.StartTime < min(P.Next, :DayAfter)) As DurationTime "
        "From \"TaskList.DAT\" B Join \"Category.DAT\" C On C.Code=B.CategoryCode, P) "
        "Select Code, TaskName, CategoryCode, CategoryName, Period, DurationTime From T "
        "Where DurationTime Is Not Null "
        "Order By ProjectOrder, CategoryCode, TaskOrder, Code, Period"));
    // clang-format on
    query.bindValue(QStringLiteral(":FirstPeriod"), PeriodStart(firstDay, period).toString(Qt::ISODate));
    query.bindValue(QStringLiteral(":Step"), PeriodStep(period));
    query.bindValue(QStringLiteral(":LastDay"), lastDay.toString(Qt::ISODate));
    query.bindValue(QStringLiteral(":FirstDay"), firstDay.toString(Qt::ISODate));
    query.bindValue(QStringLiteral(":DayAfter"), lastDay.addDays(1).toString(Qt::ISODate));
    QueryExec::Run(query);
    QVector<PeriodTotalRow> rows;
    while (QueryExec::Next(query))
        rows.append(
            { query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt(), query.value(3).toString(),
                QDate::fromString(query.value(4).toString(), Qt::ISODate), query.value(5).toLongLong() });
    query.finish();
    return rows;
}
