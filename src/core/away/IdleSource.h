// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/away/AwaySource.h"

#include <functional>
#include <optional>

// No input: the desktop's idle time, read at the tick only when it could matter. While the user
// is active, the next reading waits until the idle time could have reached the floor; while they
// are away, every tick reads, so that their return is noticed within a second.
class IdleSource : public AwaySource {
    Q_OBJECT
public:
    using Reader = std::function<std::optional<qint64>()>;
    // No input for this long is away; the shortest span that can be asked about is as long.
    static constexpr qint64 kFloorMs = 60'000;

    explicit IdleSource(Reader reader, QObject* parent = nullptr);

    void Poll(qint64 nowMs) override;
    bool Away() const override { return m_away; }

private:
    Reader m_reader;
    qint64 m_nextReadMs = 0;
    qint64 m_lastIdleMs = 0;
    bool m_away = false;
};
