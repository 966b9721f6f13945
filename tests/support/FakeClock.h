// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

// Puts the program's clock at a chosen moment for as long as it lives.
class FakeClock {
public:
    explicit FakeClock(const QDateTime& now);
    ~FakeClock();
    FakeClock(const FakeClock&) = delete;
    FakeClock& operator=(const FakeClock&) = delete;

    void Set(const QDateTime& now) { m_now = now; }
    // Every reading moves the clock on by this much after it is taken, so that code reading the
    // clock twice for one action sees two different moments.
    void StepEveryRead(qint64 milliseconds) { m_step = milliseconds; }
    void Advance(qint64 milliseconds) { m_now = m_now.addMSecs(milliseconds); }
    QDateTime Now() const { return m_now; }

private:
    QDateTime Read();

    QDateTime m_now;
    qint64 m_step = 0;
};

// A local date-time from its parts, for test tables.
QDateTime At(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int ms = 0);
