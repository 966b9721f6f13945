// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/Durations.h"

#include <algorithm>

QString DurationText(qint64 milliseconds)
{
    constexpr qint64 kDaySeconds = 24 * 60 * 60;
    const qint64 seconds = milliseconds > 0 ? (milliseconds / 1000) % kDaySeconds : 0;
    // Written digit by digit: the tick formats a time for every row every second.
    const int parts[] = { int(seconds / 3600), int(seconds / 60 % 60), int(seconds % 60) };
    QString text(8, QLatin1Char(':'));
    QChar* out = text.data();
    for (int part : parts) {
        out[0] = QLatin1Char(char('0' + part / 10));
        out[1] = QLatin1Char(char('0' + part % 10));
        out += 3;
    }
    return text;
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
