// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/FittingLabel.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QStyle>

#include <cmath>

// Shrinks the label's font step by step until the text fits on one line, then paints with it.
// ShownFont works on a copy, so the label's own font stays as set. paintEvent asks for it on each
// paint, so a new text or width needs no further call.
QFont FittingLabel::ShownFont() const
{
    const qreal room = contentsRect().width() - 2 * margin();
    QFont shown = font();
    // Forty steps take at most 40 pixels off a pixel-sized font, or 20 points off a point-sized
    // one.
    for (int step = 0; step < 40 && QFontMetricsF(shown).horizontalAdvance(text()) > room; ++step) {
        const qreal size = shown.pixelSize() > 0 ? shown.pixelSize() : shown.pointSizeF();
        if (size <= 1)
            break;
        if (shown.pixelSize() > 0)
            shown.setPixelSize(int(size) - 1);
        else
            shown.setPointSizeF(size - 0.5);
    }
    return shown;
}

void FittingLabel::paintEvent(QPaintEvent* event)
{
    const QFont shown = ShownFont();
    if (shown == font()) {
        QLabel::paintEvent(event);
        return;
    }
    QPainter painter(this);
    painter.setFont(shown);
    const QRect room = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
    style()->drawItemText(&painter, room, int(alignment()), palette(), isEnabled(), text(), foregroundRole());
}
