// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/StopWatchPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

// Paints the stopwatch window's face and its two button symbols with QPainter. Each picture starts
// as a filled Canvas that carries its pixel ratio, so the drawing code works in the same logical
// units on every screen. StopWatchFace layers case, display and wells in that order, each over the
// last; its keyed form is a flat outline at ratio 1. All shapes are laid out for this face size,
// so a change here means moving the display and the wells too.
const QSize kFaceSize(232, 57);
const QColor kCaseEdge = Theme::kWatchCaseEdge;

QPixmap Canvas(QSize size, qreal pixelRatio, const QColor& fill)
{
    // The pixmap is made in device pixels: 12 by 18 at ratio 1.5 becomes 18 by 27. A new pixmap
    // has undefined content, so it is filled before anything is drawn.
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(fill);
    return pixmap;
}

void DrawCase(QPainter& p)
{
    // A pen 1 wide is centred on its path, so the half-unit inset puts the edge line exactly on
    // the outermost pixels: the path runs from 0.5 to 231.5 and the line covers 0 to 232.
    const QRectF outer(0.5, 0.5, kFaceSize.width() - 1, kFaceSize.height() - 1);
    QLinearGradient metal(0, 0, 0, kFaceSize.height());
    metal.setColorAt(0, Theme::kWatchMetalTop);
    metal.setColorAt(0.5, Theme::kWatchMetalMiddle);
    metal.setColorAt(1, Theme::kWatchMetalBottom);
    p.setPen(QPen(kCaseEdge, 1));
    p.setBrush(metal);
    p.drawRoundedRect(outer, 28, 28);
    p.setPen(QPen(Theme::kWatchShine, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 26, 26);
}

void DrawDisplay(QPainter& p)
{
    const QRectF display(12.5, 8.5, 128, 42);
    QLinearGradient glass(0, display.top(), 0, display.bottom());
    glass.setColorAt(0, Theme::kWatchGlassTop);
    glass.setColorAt(1, Theme::kWatchGlassBottom);
    p.setPen(QPen(Theme::kWatchOutline, 1));
    p.setBrush(glass);
    p.drawRoundedRect(display, 19, 19);
}

void DrawWell(QPainter& p, const QPointF& centre)
{
    QLinearGradient well(0, centre.y() - 14, 0, centre.y() + 14);
    well.setColorAt(0, Theme::kWatchWellTop);
    well.setColorAt(1, Theme::kWatchWellBottom);
    p.setPen(QPen(Theme::kWatchOutline, 1));
    p.setBrush(well);
    p.drawEllipse(centre, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(Theme::kWatchWellFace);
    // The smaller face leaves a ring of the gradient visible, 14 - 11.5 = 2.5 wide.
    p.drawEllipse(centre, 11.5, 11.5);
}

} // namespace

QPixmap StopWatchFace(qreal pixelRatio, bool keyed)
{
    // The shown face is laid on the case's own edge colour, so that its smoothed outline does not
    // blend with the key colour; the keyed one is drawn hard, so that its outline is the window's.
    QPixmap face = Canvas(kFaceSize, keyed ? 1.0 : pixelRatio, keyed ? kStopWatchKeyColor : kCaseEdge);
    QPainter p(&face);
    if (keyed) {
        p.setPen(Qt::NoPen);
        p.setBrush(kCaseEdge);
        // There is no pen here, so the shape fills the full 232 by 57 without the half-unit inset
        // of DrawCase. The radius must stay equal to the one there, or the window's shape and the
        // shown case would part at the corners.
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(kFaceSize)), 28, 28);
        // Returns before antialiasing is turned on: smoothed edge pixels would mix both colours
        // and no longer match the key colour.
        return face;
    }
    p.setRenderHint(QPainter::Antialiasing);
    DrawCase(p);
    DrawDisplay(p);
    DrawWell(p, QPointF(171, 29));
    DrawWell(p, QPointF(205, 29.5));
    return face;
}

QPixmap StartWatchPicture(qreal pixelRatio, bool down)
{
    QPixmap picture = Canvas(QSize(12, 18), pixelRatio, Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    // Moves the symbol and not the canvas, so both states have the same size. The lowest corner
    // goes from 14.5 to 15.5, still inside the height of 18.
    const qreal drop = down ? 1 : 0;
    QPainterPath triangle;
    triangle.moveTo(2.5, 3.5 + drop);
    triangle.lineTo(10.5, 9 + drop);
    triangle.lineTo(2.5, 14.5 + drop);
    triangle.closeSubpath();
    p.setPen(QPen(down ? Theme::kStartDownEdge : Theme::kStartEdge, 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(down ? Theme::kStartDownFill : Theme::kStartFill);
    p.drawPath(triangle);
    return picture;
}

QPixmap StopWatchPicture(qreal pixelRatio, bool down)
{
    QPixmap picture = Canvas(QSize(12, 15), pixelRatio, Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal drop = down ? 1 : 0;
    p.setPen(QPen(down ? Theme::kStopDownEdge : Theme::kStopEdge, 1));
    p.setBrush(down ? Theme::kStopDownFill : Theme::kStopFill);
    // Pressed, the square ends at 2.5 + 1 + 9 = 12.5, and half the pen takes it to 13 of the 15
    // available.
    p.drawRoundedRect(QRectF(1.5, 2.5 + drop, 9, 9), 1.5, 1.5);
    return picture;
}
