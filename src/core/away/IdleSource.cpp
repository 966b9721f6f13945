// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/away/IdleSource.h"

#include <utility>

IdleSource::IdleSource(Reader reader, QObject* parent)
    : AwaySource(parent)
    , m_reader(std::move(reader))
{ }

void IdleSource::Poll(qint64 nowMs)
{
    if (!m_away && nowMs < m_nextReadMs)
        return;
    const std::optional<qint64> idle = m_reader();
    if (!idle) {
        // The desktop cannot tell now; ask again in a while, keeping what was known.
        m_nextReadMs = nowMs + kFloorMs;
        return;
    }
    if (m_away) {
        // Idle time only grows while nobody touches anything: less than before is input.
        if (*idle >= m_lastIdleMs) {
            m_lastIdleMs = *idle;
            return;
        }
        m_away = false;
        emit Returned(nowMs - *idle);
    } else if (*idle >= kFloorMs) {
        m_away = true;
        m_lastIdleMs = *idle;
        emit Left(nowMs - *idle);
        return;
    }
    m_nextReadMs = nowMs + (kFloorMs - *idle);
}
