// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/ArrowPictures.h"

#include "ui/widgets/Theme.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSide = 16;

// An arrow with a triangular head and a square shaft, pointing up within the given box.
QPainterPath UpArrowShape(const QRectF& box)
{
    const qreal midX = box.center().x();
    const qreal headBottom = box.top() + box.height() * 0.5;
    const qreal shaftHalf = box.width() * 0.18;
    QPainterPath path;
    path.moveTo(midX, box.top());
    path.lineTo(box.right(), headBottom);
    path.lineTo(midX + shaftHalf, headBottom);
    path.lineTo(midX + shaftHalf, box.bottom());
    path.lineTo(midX - shaftHalf, box.bottom());
    path.lineTo(midX - shaftHalf, headBottom);
    path.lineTo(box.left(), headBottom);
    path.closeSubpath();
    return path;
}

void DrawArrow(QPainter& painter, const QRectF& box, bool pointingUp)
{
    painter.save();
    if (!pointingUp) {
        // Mirrored about the box's middle line.
        painter.translate(0, box.top() + box.bottom());
        painter.scale(1, -1);
    }
    painter.setPen(QPen(Theme::kArrowEdge, 1));
    painter.setBrush(Theme::kArrowFill);
    painter.drawPath(UpArrowShape(box));
    painter.restore();
}

template <class Draw> QPixmap Drawn(Draw draw, qreal pixelRatio)
{
    QPixmap pixmap(QSize(kSide, kSide) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return pixmap;
}

// Drawn for ordinary screens, for 2x screens and for the screens' own ratio, so that the icon
// never has to be enlarged.
template <class Draw> QIcon Picture(Draw draw)
{
    QIcon icon;
    for (qreal ratio : { 1.0, 2.0 })
        icon.addPixmap(Drawn(draw, ratio));
    if (const qreal screens = Theme::PictureRatio(); screens > 2)
        icon.addPixmap(Drawn(draw, screens));
    return icon;
}

} // namespace

QIcon UpArrowPicture()
{
    return Picture([](QPainter& p) { DrawArrow(p, QRectF(2.5, 1.5, 11, 13), true); });
}

QIcon DownArrowPicture()
{
    return Picture([](QPainter& p) { DrawArrow(p, QRectF(2.5, 1.5, 11, 13), false); });
}

QIcon SortOrderPicture()
{
    return Picture([](QPainter& p) {
        DrawArrow(p, QRectF(0.5, 1.5, 7, 12), true);
        DrawArrow(p, QRectF(8.5, 2.5, 7, 12), false);
    });
}
