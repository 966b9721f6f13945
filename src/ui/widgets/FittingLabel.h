// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>

// A one-line label of fixed size whose text, when wider than the label, is drawn in a smaller size
// of its font so that it shows whole: the stopwatch's face has no room to grow for a run of 100
// hours or more.
class FittingLabel : public QLabel {
    Q_OBJECT

public:
    using QLabel::QLabel;

    // The font the text is drawn in: the label's own, or a smaller size of it.
    QFont ShownFont() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
