// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The grid shows where the keyboard is: while it has the focus, a dotted frame surrounds the
// selected row, the row that Space, Enter and the title bar's keys act on; with no row to act on,
// it surrounds the grid's area.
#include "ui/grid/Grid.h"

#include <QHeaderView>
#include <QPainter>

void Grid::paintEvent(QPaintEvent* event)
{
    QTableView::paintEvent(event);
    if (hasFocus())
        DrawFocusFrame();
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

void Grid::DrawFocusFrame()
{
    const int row = SelectedRow();
    const int width = std::min(viewport()->width(), horizontalHeader()->length() - horizontalOffset());
    const QRect frame = row < 0 ? viewport()->rect() : QRect(0, rowViewportPosition(row), width, rowHeight(row));
    if (frame.width() < 4 || frame.height() < 4)
        return;
    // A checkered brush keeps its dots where they are however a repaint is clipped; a dotted
    // pen would start its dots afresh at each clipped piece.
    const QBrush dots(palette().color(QPalette::Text), Qt::Dense4Pattern);
    const QRect line = frame.adjusted(1, 1, -1, -1);
    QPainter painter(viewport());
    painter.fillRect(QRect(line.left(), line.top(), line.width(), 1), dots);
    painter.fillRect(QRect(line.left(), line.bottom(), line.width(), 1), dots);
    painter.fillRect(QRect(line.left(), line.top(), 1, line.height()), dots);
    painter.fillRect(QRect(line.right(), line.top(), 1, line.height()), dots);
}
