// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/PeriodRows.h"

#include <QDate>
#include <QString>
#include <QVector>

// Every period that holds a day of first..last, by its first day, in order; none when first is
// after last. The first and last periods may reach past the span: they hold only its days.
QVector<QDate> PeriodsOfSpan(const QDate& first, const QDate& last, TotalsPeriod period);

// A period's column label, the same in every language: "2026-12-28" for a day, the ISO week
// "2026-W53" for the week from that Monday (the week of 2026-12-28 to 2027-01-03), "2026-12" for
// a month.
QString PeriodLabel(const QDate& start, TotalsPeriod period);
