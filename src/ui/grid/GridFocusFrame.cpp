// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid shows where the keyboard is: while it has the focus, a dotted frame surrounds the
// selected row, the row that Space, Enter and the title bar's keys act on; with no row to act on,
// it surrounds the grid's area.
#include "ui/grid/Grid.h"

#include <QHeaderView>
#include <QPaintEvent>
#include <QPainter>

void Grid::paintEvent(QPaintEvent* event)
{
    if (!PaintInsideOneBar(event->region()))
        QTableView::paintEvent(event);
    if (hasFocus())
        DrawFocusFrame(event->region());
}

void Grid::focusInEvent(QFocusEvent* event)
{
    QTableView::focusInEvent(event);
    viewport()->update();
}

void Grid::focusOutEvent(QFocusEvent* event)
{
    QTableView::focusOutEvent(event);
    viewport()->update();
}

// The running row repaints a cell or two every second, often inside the frame: the frame is
// drawn once into a picture, and only the part of its sides being repainted is copied.
void Grid::DrawFocusFrame(const QRegion& dirty)
{
    const int row = SelectedRow();
    const int width = std::min(viewport()->width(), horizontalHeader()->length() - horizontalOffset());
    const QRect frame
        = row < 1 ? viewport()->rect() : QRect(0, rowViewportPosition(row - 1), width, rowHeight(row - 1));
    if (frame.width() < 4 || frame.height() < 4)
        return;
    const QRegion sides = QRegion(frame) - QRegion(frame.adjusted(3, 3, -3, -3));
    const QRegion needed = sides & dirty;
    if (needed.isEmpty())
        return;
    // Piece by piece rather than through a clip region, which costs more than the pieces.
    const QImage& image = FocusFrameImage(frame.size());
    const qreal ratio = image.devicePixelRatio();
    QPainter painter(viewport());
    for (const QRect& piece : needed) {
        const QRect source = piece.translated(-frame.topLeft());
        painter.drawImage(QRectF(piece), image,
            QRectF(source.x() * ratio, source.y() * ratio, source.width() * ratio, source.height() * ratio));
    }
}

const QImage& Grid::FocusFrameImage(const QSize& size)
{
    const qreal ratio = viewport()->devicePixelRatioF();
    const QColor color = palette().color(QPalette::Text);
    if (m_focusFrame.deviceIndependentSize() == QSizeF(size) && m_focusFrame.devicePixelRatio() == ratio
        && m_focusFrameColor == color)
        return m_focusFrame;
    m_focusFrame = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    m_focusFrame.setDevicePixelRatio(ratio);
    m_focusFrame.fill(Qt::transparent);
    m_focusFrameColor = color;
    QPainter painter(&m_focusFrame);
    painter.setPen(QPen(color, 1, Qt::DotLine));
    painter.drawRect(QRect(QPoint(), size).adjusted(1, 1, -2, -2));
    return m_focusFrame;
}
