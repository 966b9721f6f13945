#include "ui/tracking/StopWatchPictures.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

namespace {

const QSize kFaceSize(232, 57);
const QColor kCaseEdge(38, 44, 56);

QPixmap Canvas(QSize size, qreal pixelRatio, const QColor& fill)
{
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(fill);
    return pixmap;
}

void DrawCase(QPainter& p)
{
    const QRectF outer(0.5, 0.5, kFaceSize.width() - 1, kFaceSize.height() - 1);
    QLinearGradient metal(0, 0, 0, kFaceSize.height());
    metal.setColorAt(0, QColor(104, 116, 136));
    metal.setColorAt(0.5, QColor(66, 76, 94));
    metal.setColorAt(1, QColor(44, 52, 66));
    p.setPen(QPen(kCaseEdge, 1));
    p.setBrush(metal);
    p.drawRoundedRect(outer, 28, 28);
    p.setPen(QPen(QColor(255, 255, 255, 70), 1));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(outer.adjusted(1.5, 1.5, -1.5, -1.5), 26, 26);
}

void DrawDisplay(QPainter& p)
{
    const QRectF display(12.5, 8.5, 128, 42);
    QLinearGradient glass(0, display.top(), 0, display.bottom());
    glass.setColorAt(0, QColor(250, 252, 255));
    glass.setColorAt(1, QColor(218, 232, 246));
    p.setPen(QPen(QColor(24, 30, 40), 1));
    p.setBrush(glass);
    p.drawRoundedRect(display, 19, 19);
}

void DrawWell(QPainter& p, const QPointF& centre)
{
    QLinearGradient well(0, centre.y() - 14, 0, centre.y() + 14);
    well.setColorAt(0, QColor(30, 36, 46));
    well.setColorAt(1, QColor(120, 132, 150));
    p.setPen(QPen(QColor(24, 30, 40), 1));
    p.setBrush(well);
    p.drawEllipse(centre, 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(232, 236, 242));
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
        p.drawRoundedRect(QRectF(QPointF(0, 0), QSizeF(kFaceSize)), 28, 28);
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
    const qreal drop = down ? 1 : 0;
    QPainterPath triangle;
    triangle.moveTo(2.5, 3.5 + drop);
    triangle.lineTo(10.5, 9 + drop);
    triangle.lineTo(2.5, 14.5 + drop);
    triangle.closeSubpath();
    p.setPen(QPen(down ? QColor(20, 90, 30) : QColor(30, 120, 40), 1, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(down ? QColor(40, 140, 50) : QColor(70, 190, 80));
    p.drawPath(triangle);
    return picture;
}

QPixmap StopWatchPicture(qreal pixelRatio, bool down)
{
    QPixmap picture = Canvas(QSize(12, 15), pixelRatio, Qt::transparent);
    QPainter p(&picture);
    p.setRenderHint(QPainter::Antialiasing);
    const qreal drop = down ? 1 : 0;
    p.setPen(QPen(down ? QColor(120, 20, 20) : QColor(150, 30, 30), 1));
    p.setBrush(down ? QColor(170, 40, 40) : QColor(225, 70, 70));
    p.drawRoundedRect(QRectF(1.5, 2.5 + drop, 9, 9), 1.5, 1.5);
    return picture;
}
