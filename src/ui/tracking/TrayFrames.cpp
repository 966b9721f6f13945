#include "ui/tracking/TrayFrames.h"

#include <QPainter>
#include <QPixmap>

namespace {

QPixmap FramePicture(int index, qreal pixelRatio)
{
    QPixmap pixmap(QSize(16, 16) * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor gold(150, 110, 40);
    const QPointF centre(8, 9);

    p.setPen(Qt::NoPen);
    p.setBrush(gold);
    p.drawRoundedRect(QRectF(6, 0.5, 4, 2.5), 0.8, 0.8); // crown
    p.setPen(QPen(gold, 1.5));
    p.setBrush(QColor(255, 246, 214));
    p.drawEllipse(centre, 6.25, 6.25);

    p.setPen(QPen(QColor(200, 60, 60), 1.6, Qt::SolidLine, Qt::RoundCap));
    const QPointF tips[kTrayFrameCount] = { { 0, -4.2 }, { 4.2, 0 }, { 0, 4.2 }, { -4.2, 0 } };
    p.drawLine(centre, centre + tips[index % kTrayFrameCount]);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(82, 82, 82));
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
