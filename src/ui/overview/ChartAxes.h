// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QVector>

// The value range an axis shows, from min to max.
struct AxisRange {
    double min = 0;
    double max = 1;
    double Span() const { return max - min; }
    bool operator==(const AxisRange&) const = default;
};

// The range after one press of a zoom button: delta = (max - min) x (percent - 100) x 0.01 and the
// range becomes min + delta to max - delta. 115 narrows it by 15 % of its span at each end, 85
// widens it by as much; each press works on the range as it stands.
AxisRange Zoomed(const AxisRange& range, int percent);

// Where the labels of an axis go: multiples of the smallest step from the axis's list of steps
// that leaves at least minGap pixels between neighbours on an axis of the given length.
// Days are Julian day numbers, so a step of 7 puts every label on a Monday.
QVector<double> DayTicks(const AxisRange& range, double lengthPx, double minGapPx);
QVector<double> DurationTicks(const AxisRange& rangeMs, double lengthPx, double minGapPx);
