// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/ChartStyle.h"

#include "ui/widgets/Theme.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainter>

namespace ChartStyle {

// Draws the parts the charts have in common with the theme's colours and scaled fonts. The box
// functions only measure, so a caller can lay out its content or move a mark's box before anything
// is painted. The paint functions leave their font, pen and brush changes set on the painter.
void PaintBackground(QPainter& painter, const QRectF& area)
{
    QLinearGradient gradient(area.topLeft(), area.bottomLeft());
    gradient.setColorAt(0, Theme::kChartTop);
    gradient.setColorAt(1, Theme::kPaper);
    painter.fillRect(area, gradient);
}

QRectF TitleBox(const QRectF& area, const QString& title)
{
    const QFontMetricsF metrics(TextFont(15, true));
    // Six pixels of padding on each side of the text, and at most the area's width less 12, so a
    // long title stays inside.
    return QRectF(area.left() + 6, area.top() + 4, std::min(metrics.horizontalAdvance(title) + 12, area.width() - 12),
        metrics.height() + 4);
}

void PaintTitle(QPainter& painter, const QRectF& area, const QString& title)
{
    painter.setFont(TextFont(15, true));
    const QFontMetricsF metrics(painter.font());
    const QRectF box = TitleBox(area, title);
    painter.setPen(Theme::kSilver);
    painter.setBrush(Theme::kPaper);
    painter.drawRect(box);
    painter.setPen(Theme::kInk);
    // The text gets the box less its padding; a title that was capped by TitleBox ends in an
    // ellipsis.
    painter.drawText(box.adjusted(6, 0, -6, 0), Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
        metrics.elidedText(title, Qt::ElideRight, box.width() - 12));
}

QRectF MarkBox(const QFontMetricsF& metrics, const QString& text, const QPointF& anchor, bool rightOf)
{
    // Text 40 pixels wide makes a box of 48; with the anchor at x 100 it spans 100 to 148 on the
    // right, or 52 to 100 on the left.
    const QSizeF size(metrics.horizontalAdvance(text) + 8, metrics.height() + 2);
    const double left = rightOf ? anchor.x() : anchor.x() - size.width();
    return QRectF(QPointF(left, anchor.y() - size.height() / 2), size);
}

void PaintMark(QPainter& painter, const QRectF& box, const QString& text)
{
    painter.setPen(Theme::kMarkFrame);
    painter.setBrush(Theme::kPaper);
    painter.drawRect(box);
    painter.setPen(Theme::kInk);
    painter.drawText(box, Qt::AlignCenter | Qt::TextSingleLine, text);
}

QFont TextFont(int pixels, bool bold)
{
    return Theme::ScaledFont(QStringLiteral("Tahoma"), pixels, bold);
}

QColor SliceColor(int index)
{
    // Colours repeat once the palette is used up; the index must not be negative.
    return Theme::kSlices[index % int(std::size(Theme::kSlices))];
}

} // namespace ChartStyle
