// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QVector>

// One stored piece of a time span: a span never stays one row across days.
struct TimeSpan {
    QDateTime start;
    QDateTime end;
    bool operator==(const TimeSpan&) const = default;
};

// Splits start..end at every midnight between them: the first piece ends at 23:59:59.999 of its
// day, each whole day in between runs 00:00:00.000 to 23:59:59.999, the last piece starts at
// 00:00:00.000. Each midnight costs the span 1 ms. A span within one day comes back as it is.
QVector<TimeSpan> SplitAtMidnight(const QDateTime& start, const QDateTime& end);
