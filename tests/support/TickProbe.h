// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/TimingSession.h"

#include <QTimer>

// Whether the timing session's next tick is armed, read from its timer found by name.
inline bool TickArmed(const TimingSession& timing)
{
    const auto* tick = timing.findChild<const QTimer*>(QStringLiteral("ThreadedTimer"), Qt::FindDirectChildrenOnly);
    return tick && tick->isActive();
}
