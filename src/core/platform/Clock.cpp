// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Clock.h"

#include <QElapsedTimer>

#include <ctime>

namespace {

Clock::Source& CurrentSource()
{
    static Clock::Source source;
    return source;
}

Clock::MonotonicSource& CurrentMonotonicSource()
{
    static Clock::MonotonicSource source;
    return source;
}

qint64 SystemMonotonicMs()
{
#ifdef CLOCK_BOOTTIME
    // The boot-time clock also counts a suspend, which CLOCK_MONOTONIC (QElapsedTimer) leaves out.
    timespec now{};
    if (clock_gettime(CLOCK_BOOTTIME, &now) == 0)
        return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1'000'000;
#endif
    static QElapsedTimer sinceFirstReading;
    if (!sinceFirstReading.isValid())
        sinceFirstReading.start();
    return sinceFirstReading.elapsed();
}

} // namespace

QDateTime Clock::Now()
{
    const Source& source = CurrentSource();
    return source ? source() : QDateTime::currentDateTime();
}

qint64 Clock::MonotonicMs()
{
    const MonotonicSource& source = CurrentMonotonicSource();
    return source ? source() : SystemMonotonicMs();
}

void Clock::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

void Clock::SetMonotonicSource(MonotonicSource source)
{
    CurrentMonotonicSource() = std::move(source);
}
