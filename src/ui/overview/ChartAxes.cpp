// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/ChartAxes.h"

#include <cmath>
#include <initializer_list>

namespace {

constexpr double kSecond = 1000;
constexpr double kMinute = 60 * kSecond;
constexpr double kHour = 60 * kMinute;
constexpr double kDay = 24 * kHour;

// Labels at every multiple of the chosen step within the range; the gap keeps their number below
// length / minGap however far the range is widened.
QVector<double> Ticks(const AxisRange& range, double lengthPx, double minGapPx, std::initializer_list<double> steps)
{
    QVector<double> ticks;
    const double span = range.Span();
    if (!(span > 0) || lengthPx <= 0)
        return ticks;
    double step = 0;
    for (double candidate : steps) {
        step = candidate;
        if (candidate / span * lengthPx >= minGapPx)
            break;
    }
    while (step / span * lengthPx < minGapPx) // beyond the list: keep doubling
        step *= 2;
    for (double tick = std::ceil(range.min / step) * step; tick <= range.max; tick += step)
        ticks.append(tick);
    return ticks;
}

} // namespace

AxisRange Zoomed(const AxisRange& range, int percent)
{
    const double delta = (range.max - range.min) * (percent - 100) * 0.01;
    return { range.min + delta, range.max - delta };
}

QVector<double> DayTicks(const AxisRange& range, double lengthPx, double minGapPx)
{
    return Ticks(range, lengthPx, minGapPx, { 1, 2, 7, 14, 28, 91, 182, 364, 728 });
}

QVector<double> DurationTicks(const AxisRange& rangeMs, double lengthPx, double minGapPx)
{
    return Ticks(rangeMs, lengthPx, minGapPx,
        { kSecond, 5 * kSecond, 15 * kSecond, 30 * kSecond, kMinute, 5 * kMinute, 15 * kMinute, 30 * kMinute, kHour,
            2 * kHour, 3 * kHour, 6 * kHour, 12 * kHour, kDay, 2 * kDay, 7 * kDay });
}
