// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// A duration as "hh:nn:ss", seconds truncated. The hours are all of them, at least two digits:
// 26 hours and a half read "26:30:00", never what is left past a whole day. A negative duration
// (the clock was set back) shows as zero.
QString DurationText(qint64 milliseconds);
// The same as "h:mm", for a text written once a minute: all the hours (26 hours read "26:00"),
// seconds dropped, a negative duration as zero.
QString HoursMinutesText(qint64 milliseconds);

// A bar's value: value / maximum * 100 rounded to the nearest whole number, halves to the even
// neighbour; 0 when the maximum is 0.
int BarPercent(qint64 value, qint64 maximum);

// The time from start to now, never negative: a wall clock set back behind the start counts as
// no time at all rather than as time owed.
qint64 ElapsedMs(const QDateTime& start, const QDateTime& now);
