// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>

#include <functional>

// Every "now" of the program comes from here, so that tests can put the program at any moment.
namespace Clock {

using Source = std::function<QDateTime()>;

// The current local date-time, to the millisecond.
QDateTime Now();

// Replaces the source of Now(); an empty source restores the system clock.
void SetSource(Source source);

} // namespace Clock
