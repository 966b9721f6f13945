// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/Logo.h"

#include "ui/widgets/Theme.h"

#include <QPainter>
#include <QRadialGradient>

// Draws the stopwatch from one radius, so that it keeps its proportions at different sizes. The
// pixmap holds size times pixelRatio device pixels, while the painting stays in logical units. The
// crown comes first, so that the rim covers its lower edge, and the hands come last. VelorinIcon
// calls this once for each of its sizes.
QPixmap VelorinLogo(const QSize& size, qreal pixelRatio)
{
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal w = size.width();
    const qreal h = size.height();
    // For 100 x 100 the radius is 88 / 2 - 1 = 43 and the centre (50, 56); the crown's top, 1.22
    // radii higher, is then at 3.54, still inside.
    const qreal r = std::min(w, h * 0.88) / 2.0 - 1.0;
    const QPointF centre(w / 2.0, h - r - 1.0);

    // crown of the stopwatch
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::kGold);
    p.drawRoundedRect(QRectF(centre.x() - r * 0.22, centre.y() - r * 1.22, r * 0.44, r * 0.2), 1.5, 1.5);

    QRadialGradient face(centre - QPointF(r * 0.3, r * 0.3), r * 1.4);
    face.setColorAt(0, Theme::kLogoFaceLight);
    face.setColorAt(1, Theme::kLogoFaceDark);
    p.setBrush(face);
    p.setPen(QPen(Theme::kGold, std::max(1.0, r * 0.12)));
    p.drawEllipse(centre, r, r);

    p.setPen(QPen(Theme::kLogoHand, std::max(1.0, r * 0.1), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(0, -r * 0.7));
    p.setPen(QPen(Theme::kRunning, std::max(1.0, r * 0.08), Qt::SolidLine, Qt::RoundCap));
    p.drawLine(centre, centre + QPointF(r * 0.5, r * 0.2));
    return pixmap;
}

QIcon VelorinIcon()
{
    QIcon icon;
    for (int side : { 16, 24, 32, 48, 64, 128 })
        icon.addPixmap(VelorinLogo(QSize(side, side)));
    return icon;
}
