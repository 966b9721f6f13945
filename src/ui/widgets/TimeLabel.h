// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// The header's running time: a plain label whose text is set once a second.
class TimeLabel : public QLabel {
public:
    using QLabel::QLabel;

    void SetTime(const QString& time) { setText(time); }
};
