// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/away/SwitchSource.h"

#include "core/platform/Clock.h"

void SwitchSource::SetAway(bool away)
{
    // A repeated state sends nothing, so Left and Returned alternate.
    if (away == m_away)
        return;
    // Set before signalling: AwayWatch calls Away() while handling Returned.
    m_away = away;
    if (away)
        emit Left(Clock::MonotonicMs());
    else
        emit Returned(Clock::MonotonicMs());
}
