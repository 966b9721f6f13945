// The grid shows where the keyboard is: while it has the focus, a dotted frame surrounds the
// selected row, the row that Space, Enter and the title bar's keys act on.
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
    if (row < 1)
        return;
    const int width = std::min(viewport()->width(), horizontalHeader()->length() - horizontalOffset());
    const QRect frame(0, rowViewportPosition(row - 1), width, rowHeight(row - 1));
    QPainter painter(viewport());
    QPen pen(palette().color(QPalette::Text), 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(frame.adjusted(1, 1, -2, -2));
}
