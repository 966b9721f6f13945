// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeClock.h"

#include "core/platform/Clock.h"

FakeClock::FakeClock(const QDateTime& now)
    : m_now(now)
{
    Clock::SetSource([this] { return Read(); });
}

QDateTime FakeClock::Read()
{
    const QDateTime reading = m_now;
    m_now = m_now.addMSecs(m_step);
    return reading;
}

FakeClock::~FakeClock()
{
    Clock::SetSource({});
}

QDateTime At(int year, int month, int day, int hour, int minute, int second, int ms)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute, second, ms));
}
