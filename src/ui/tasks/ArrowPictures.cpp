#include "ui/tasks/ArrowPictures.h"

#include <QPainter>
#include <QPainterPath>
#include <QPixmap>

namespace {

constexpr int kSide = 16;
const QColor kArrowFill(70, 110, 180);
const QColor kArrowEdge(40, 60, 110);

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
    painter.setPen(QPen(kArrowEdge, 1));
    painter.setBrush(kArrowFill);
    painter.drawPath(UpArrowShape(box));
    painter.restore();
}

template <class Draw> QIcon Picture(Draw draw)
{
    QPixmap pixmap(kSide, kSide);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    draw(painter);
    painter.end();
    return QIcon(pixmap);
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
