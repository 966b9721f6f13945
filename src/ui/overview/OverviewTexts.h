// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QString>

// The overview's default span: the Monday of the week that holds today (weeks begin on Monday),
// to today.
struct DaySpan {
    QDate first;
    QDate last;
};
DaySpan DefaultSpan(const QDate& today);

// A name on one line: each line break (only data made elsewhere holds one) becomes a blank, so
// that a chart's one-line boxes show the name whole.
QString OneLine(const QString& name);

// A slice's label: the task's name on one line and its total as "hh:nn:ss" in brackets,
// "Mail[01:30:00]".
QString SliceLabel(const QString& taskName, qint64 durationMs);

// A slice's share of the whole pie as "##0 %" (rounded to a whole percent, "75 %"); "0 %" when
// the whole is nothing.
QString PercentText(qint64 value, qint64 total);
