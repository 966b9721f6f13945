// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

// Puts the program's clocks at a chosen moment for as long as it lives. The wall clock and the
// monotonic clock move together while time passes (Advance, a later Set); StepWallClock moves the
// wall clock alone, as a user or a time server setting the clock does.
class FakeClock {
public:
    explicit FakeClock(const QDateTime& now);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    // Time passes up to now; a moment before the current one is a step of the wall clock back,
    // during which no time passes.
    void Set(const QDateTime& now);
    // Every reading of either clock moves both on by this much after it is taken, so that code
    // reading the clock twice for one action sees two different moments.
    void StepEveryRead(qint64 milliseconds) { m_step = milliseconds; }
    // Time passes: both clocks move on.
    void Advance(qint64 milliseconds);
    // The wall clock is set forward (or back, when negative) with no time passing.
    void StepWallClock(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }
    // The machine sleeps: the wall clock and the boot-time clock move on, and the sleep is told by
    // Clock::AsleepMs() growing as much.
    void Sleep(qint64 milliseconds);
    QDateTime Now() const { return m_now; }
    qint64 MonotonicMs() const { return m_monotonicMs; }

private:
    QDateTime Read();
    qint64 ReadMonotonic();

    QDateTime m_now;
    qint64 m_monotonicMs = 5'000'000; // some time after the boot
    qint64 m_step = 0;
    qint64 m_asleepMs = 0;
};

// A local date-time from its parts, for test tables.
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);
