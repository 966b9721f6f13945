// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/PeriodRows.h"

#include <QDate>
#include <QString>
#include <QVector>

// One line of the totals: a project, which sums its tasks, or one of its tasks.
struct TotalsLine {
    bool isProject = false;
    QString projectName;
    QString taskName; // empty on a project's line
    QVector<qint64> cells; // milliseconds per period, in the order of TotalsTable::periods
    qint64 total = 0;
};

// Projects with their tasks under them against the periods of a span, every line and every
// period summed.
struct TotalsTable {
    TotalsPeriod period = TotalsPeriod::Week;
    QVector<QDate> periods; // each period's first day
    QVector<TotalsLine> lines; // each project's line followed by its tasks' lines
    QVector<qint64> periodTotals; // the sum of the projects' lines, per period
    qint64 total = 0;
};

// The table of the store's rows over first..last: projects and tasks in the order of the rows, and
// a column for every period of the span, also those without time.
TotalsTable BuildTotalsTable(
    const QVector<PeriodTotalRow>& rows, const QDate& first, const QDate& last, TotalsPeriod period);
