// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/away/AwaySource.h"

// A state that a service announces: the session locked, the screen saver active. Its moments are
// the moments it is told.
class SwitchSource : public AwaySource {
    Q_OBJECT
public:
    using AwaySource::AwaySource;

    bool Away() const override { return m_away; }
    void SetAway(bool away);

private:
    bool m_away = false;
};
