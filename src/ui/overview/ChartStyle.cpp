#include "ui/overview/ChartStyle.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace ChartStyle {

void PaintBackground(QPainter& painter, const QRectF& area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, QColor(234, 238, 246));
    gradient.setColorAt(1, Qt::white);
    painter.fillRect(area, gradient);
}

void PaintTitle(QPainter& painter, const QRectF& area, const QString& title)
{
    painter.setFont(TextFont(15, true));
    const QFontMetricsF metrics(painter.font());
    const QRectF box(area.left() + 6, area.top() + 4,
        std::min(metrics.horizontalAdvance(title) + 12, area.width() - 12), metrics.height() + 4);
    painter.setPen(QColor(192, 192, 192));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        metrics.elidedText(title, Qt::ElideRight, box.width() - 12));
}

QRectF MarkBox(const QFontMetricsF& metrics, const QString& text, const QPointF& anchor, bool rightOf)
{
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
    const double left = rightOf ? anchor.x() : anchor.x() - size.width();
    return QRectF(QPointF(left, anchor.y() - size.height() / 2), size);
}

void PaintMark(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.setPen(QColor(128, 128, 128));
    painter.setBrush(Qt::white);
    painter.drawRect(box);
    painter.setPen(Qt::black);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

QFont TextFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QColor SliceColor(int index)
{
    static const QColor kColors[] = { QColor(230, 80, 70), QColor(70, 160, 80), QColor(250, 200, 50),
        QColor(60, 110, 200), QColor(240, 140, 50), QColor(140, 90, 180), QColor(60, 180, 190), QColor(200, 90, 150),
        QColor(150, 190, 60), QColor(120, 120, 120), QColor(180, 130, 80), QColor(100, 160, 230), QColor(220, 110, 110),
        QColor(40, 120, 110), QColor(210, 180, 120), QColor(90, 90, 160) };
    return kColors[index % int(std::size(kColors))];
}

} // namespace ChartStyle
