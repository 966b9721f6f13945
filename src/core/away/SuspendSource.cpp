// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/away/SuspendSource.h"

#include "core/platform/Clock.h"

SuspendSource::SuspendSource(QObject* parent)
    : AwaySource(parent)
    , m_asleepMs(Clock::AsleepMs())
{ }

void SuspendSource::Poll(qint64 nowMs)
{
    const qint64 asleep = Clock::AsleepMs();
    const qint64 slept = asleep - m_asleepMs;
    m_asleepMs = asleep;
    if (slept < kShortestSleepMs)
        return;
    if (m_announced) {
        // logind told when the sleep began; the first poll after it is the first moment awake.
        m_announced = false;
        emit Returned(nowMs);
        return;
    }
    // The tick that notices comes within a second of the wake-up.
    emit Left(nowMs - slept);
    emit Returned(nowMs);
}

void SuspendSource::SleepStarting()
{
    if (m_announced)
        return;
    m_announced = true;
    m_asleepMs = Clock::AsleepMs();
    emit Left(Clock::MonotonicMs());
}

void SuspendSource::SleepEnded()
{
    if (!m_announced)
        return;
    m_announced = false;
    m_asleepMs = Clock::AsleepMs();
    emit Returned(Clock::MonotonicMs());
}
