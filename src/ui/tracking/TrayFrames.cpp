// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/TrayFrames.h"

#include "ui/widgets/Theme.h"

#include <QPainter>
#include <QPixmap>

namespace {

// Paints a small stopwatch and wraps it as an icon with one picture for normal and one for doubled
// pixel density. The drawing keeps to 16 by 16 logical units at either ratio, and the index
// decides only where the hand points.
QPixmap FramePicture(int index, qreal pixelRatio)
{
    QPixmap pixmap(QSize(16, 16) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QPointF centre(8, 9);

    p.setPen(Qt::NoPen);
    p.setBrush(Theme::kGold);
    p.drawRoundedRect(QRectF(6, 0.5, 4, 2.5), 0.8, 0.8); // crown
    p.setPen(QPen(Theme::kGold, 1.5));
    p.setBrush(Theme::kTrayFace);
    p.drawEllipse(centre, 6.25, 6.25);

    p.setPen(QPen(Theme::kTrayHand, 1.6, Qt::SolidLine, Qt::RoundCap));
    // Offsets from the centre with y growing downwards: up, right, down, left, so rising indexes
    // turn the hand clockwise.
    const QPointF tips[kTrayFrameCount] = { { 0, -4.2 }, { 4.2, 0 }, { 0, 4.2 }, { -4.2, 0 } };
    // The remainder wraps a growing index, so 5 uses tip 1; the index must not be negative.
    p.drawLine(centre, centre + tips[index % kTrayFrameCount]);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::kLogoHand);
    p.drawEllipse(centre, 1.1, 1.1);
    return pixmap;
}

} // namespace

QIcon TrayIconFrame(int index)
{
    QIcon icon;
    icon.addPixmap(FramePicture(index, 1));
    icon.addPixmap(FramePicture(index, 2));
    return icon;
}
