// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/OverviewTexts.h"

#include "core/tracking/Durations.h"

#include <cmath>

// Gives the overview its default dates and its short label texts; the functions keep no state, and
// the slice label passes the name through the line-break replacement first.
DaySpan DefaultSpan(const QDate& today)
{
    return { today.addDays(1 - today.dayOfWeek()), today };
}

QString OneLine(const QString& name)
{
    QString line = name;
    // The pair goes first, so that it becomes one blank and not two.
    line.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& c : line)
        if (c == u'\n' || c == u'\r' || c == u'\v' || c == u'\f' || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator || c == u'\u0085')
            c = QLatin1Char(' ');
    return line;
}

QString SliceLabel(const QString& taskName, qint64 durationMs)
{
    return OneLine(taskName) + QLatin1Char('[') + DurationText(durationMs) + QLatin1Char(']');
}

QString PercentText(qint64 value, qint64 total)
{
    // Shares are rounded one by one: three equal slices show 33 % each.
    const long long percent = total > 0 ? std::llround(100.0 * double(value) / double(total)) : 0;
    return QString::number(percent) + QStringLiteral(" %");
}
