// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/away/AwaySource.h"

// The system asleep. Each poll compares how long the system has slept since the boot
// (Clock::AsleepMs) with the poll before: a sleep shows as a jump, on every Linux system. Where
// logind announces the sleep (SleepStarting/SleepEnded), its moments are taken instead.
class SuspendSource : public AwaySource {
    Q_OBJECT
public:
    // A gap shorter than this between two polls is the clocks' own jitter, not a sleep.
    static constexpr qint64 kShortestSleepMs = 2'000;

    explicit SuspendSource(QObject* parent = nullptr);

    void Poll(qint64 nowMs) override;
    bool Away() const override { return m_announced; }

    void SleepStarting();
    void SleepEnded();

private:
    qint64 m_asleepMs = 0;
    bool m_announced = false;
};
