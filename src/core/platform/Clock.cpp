// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Clock.h"

#include <QElapsedTimer>

#include <algorithm>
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

Clock::AsleepSource& CurrentAsleepSource()
{
    static Clock::AsleepSource source;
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

qint64 SystemAsleepMs()
{
#ifdef CLOCK_BOOTTIME
    // Read in this order, the gap can only come out smaller than it is, never larger: time that
    // passes between the two readings is not taken for sleep.
    timespec boot{};
    timespec awake{};
    if (clock_gettime(CLOCK_BOOTTIME, &boot) == 0 && clock_gettime(CLOCK_MONOTONIC, &awake) == 0) {
        const qint64 gapNs
            = (qint64(boot.tv_sec) - awake.tv_sec) * 1'000'000'000 + (qint64(boot.tv_nsec) - awake.tv_nsec);
        return std::max<qint64>(gapNs / 1'000'000, 0);
    }
#endif
    return 0;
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

qint64 Clock::AsleepMs()
{
    const AsleepSource& source = CurrentAsleepSource();
    return source ? source() : SystemAsleepMs();
}

void Clock::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}

void Clock::SetMonotonicSource(MonotonicSource source)
{
    CurrentMonotonicSource() = std::move(source);
}

void Clock::SetAsleepSource(AsleepSource source)
{
    CurrentAsleepSource() = std::move(source);
}
