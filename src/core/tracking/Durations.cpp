// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/Durations.h"

#include <algorithm>

QString DurationText(qint64 milliseconds)
{
    const qint64 seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    // Written digit by digit from the right: the tick formats a time for every row every second.
    char buffer[32];
    char* const end = buffer + sizeof buffer;
    char* out = end;
    const auto twoDigits = [&out](qint64 value) {
        *--out = char('0' + value % 10);
        *--out = char('0' + value / 10);
    };
    twoDigits(seconds % 60);
    *--out = ':';
    twoDigits(seconds / 60 % 60);
    *--out = ':';
    qint64 hours = seconds / 3600;
    for (int digits = 0; hours > 0 || digits < 2; ++digits, hours /= 10)
        *--out = char('0' + hours % 10);
    return QString::fromLatin1(out, end - out);
}

QString HoursMinutesText(qint64 milliseconds)
{
    const qint64 minutes = std::max<qint64>(milliseconds, 0) / 60'000;
    return QStringLiteral("%1:%2").arg(minutes / 60).arg(minutes % 60, 2, 10, QLatin1Char('0'));
}

int BarPercent(qint64 value, qint64 maximum)
{
    if (maximum <= 0 || value <= 0)
        return 0;
    // Whole numbers until the division, so that a true half stays a half.
    const qint64 scaled = value * 100;
    const qint64 quotient = scaled / maximum;
    const qint64 remainder = scaled % maximum;
    qint64 rounded = quotient;
    if (remainder * 2 > maximum || (remainder * 2 == maximum && quotient % 2 == 1))
        rounded = quotient + 1;
    return int(std::min<qint64>(rounded, 100));
}

qint64 ElapsedMs(const QDateTime& start, const QDateTime& now)
{
    if (!start.isValid() || !now.isValid())
        return 0;
    return std::max<qint64>(start.msecsTo(now), 0);
}
