// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

#include <functional>

// Every "now" of the program comes from here, so that tests can put the program at any moment.
// Two clocks: the wall clock places a moment in the calendar; the monotonic clock measures how
// long something lasted, unmoved when the wall clock is set or stepped. The monotonic clock runs
// on during a suspend, so that a run timed across one still counts the time away.
namespace Clock {

using Source = std::function<QDateTime()>;
using MonotonicSource = std::function<qint64()>;
using AsleepSource = std::function<qint64()>;

// The current local date-time, to the millisecond.
QDateTime Now();
// Milliseconds since an unspecified fixed point (the boot); never goes back.
qint64 MonotonicMs();

// How long the system has slept since the boot, in milliseconds: the boot-time clock minus
// CLOCK_MONOTONIC, which stops while the machine is suspended. It grows only across a suspend.
qint64 AsleepMs();

// Replaces the source of Now(); an empty source restores the system clock.
void SetSource(Source source);
// Replaces the source of MonotonicMs(); an empty source restores the system clock.
void SetMonotonicSource(MonotonicSource source);
// Replaces the source of AsleepMs(); an empty source restores the system clocks.
void SetAsleepSource(AsleepSource source);

} // namespace Clock
