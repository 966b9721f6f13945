// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeClock.h"

#include "core/platform/Clock.h"

#include <algorithm>

FakeClock::FakeClock(const QDateTime& now)
    : m_now(now)
{
    // The three sources capture this, so the fake must outlive every reading taken through them.
    Clock::SetSource([this] { return Read(); });
    Clock::SetMonotonicSource([this] { return ReadMonotonic(); });
    Clock::SetAsleepSource([this] { return m_asleepMs; });
}

FakeClock::~FakeClock()
{
    Clock::SetSource({});
    Clock::SetMonotonicSource({});
    Clock::SetAsleepSource({});
}

void FakeClock::Set(const QDateTime& now)
{
    // Worked out before m_now is overwritten: going from 10:00:00 to 10:00:05 adds 5000 ms, going
    // back to 09:59:00 adds 0.
    m_monotonicMs += std::max<qint64>(m_now.msecsTo(now), 0);
    m_now = now;
}

void FakeClock::Advance(qint64 milliseconds)
{
    m_now = m_now.addMSecs(milliseconds);
    m_monotonicMs += std::max<qint64>(milliseconds, 0);
}

void FakeClock::Sleep(qint64 milliseconds)
{
    // Sleep(1000) moves the wall clock, the monotonic clock and the asleep count by 1000 each.
    Advance(milliseconds);
    m_asleepMs += milliseconds;
}

QDateTime FakeClock::Read()
{
    const QDateTime reading = m_now;
    // With a step of 10, two readings in a row give t and t + 10.
    Advance(m_step);
    return reading;
}

qint64 FakeClock::ReadMonotonic()
{
    const qint64 reading = m_monotonicMs;
    Advance(m_step);
    return reading;
}

QDateTime At(int year, int month, int day, int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}
