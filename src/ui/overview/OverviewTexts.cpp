// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/OverviewTexts.h"

#include "core/tracking/Durations.h"

#include <cmath>

DaySpan DefaultSpan(const QDate& today)
{
    return { today.addDays(1 - today.dayOfWeek()), today };
}

QString SliceLabel(const QString& taskName, qint64 durationMs)
{
    return taskName + QLatin1Char('[') + DurationText(durationMs) + QLatin1Char(']');
}

QString PercentText(qint64 value, qint64 total)
{
    const long long percent = total > 0 ? std::llround(100.0 * double(value) / double(total)) : 0;
    return QString::number(percent) + QStringLiteral(" %");
}
