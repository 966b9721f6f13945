// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/WallClock.h"

#include "core/store/DbTime.h"

// Reads stored time texts, trying the store's own form first, and takes the difference of two such
// readings.
WallClock StoredWallClock(QByteArrayView utf8)
{
    QDate date;
    QTime time;
    if (DbTime::ReadStoredForm(QLatin1StringView(utf8.data(), utf8.size()), date, time))
        return { date, time };
    const QDateTime moment = DbTime::FromText(QString::fromUtf8(utf8)); // written by another tool
    return { moment.date(), moment.time() };
}

qint64 WallClockMsTo(const WallClock& start, const WallClock& end)
{
    if (!start.date.isValid() || !start.time.isValid() || !end.date.isValid() || !end.time.isValid())
        return 0;
    // From 23:59 to 00:01 the next day: 86,400,000 - 86,280,000 = 120,000 ms.
    return (end.date.toJulianDay() - start.date.toJulianDay()) * 86'400'000 + start.time.msecsTo(end.time);
}
