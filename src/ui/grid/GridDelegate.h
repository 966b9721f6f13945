// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/widgets/Theme.h"

#include <QColor>
#include <QStyledItemDelegate>

struct GridCell;

// Draws a grid's cells: plain text, a centred check box, a centred push button with a caption or
// a picture, and a bar with its text centred over it. The selected row takes the selection colour
// behind every cell, while each cell keeps its own font colour unless a selected-text colour is set.
// Clicks are the view's business; ControlRect tells it where a check box or button is drawn.
class GridDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit GridDelegate(QObject* parent);

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // A text cut short with "…" shows its whole text as a tooltip.
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
        const QModelIndex& index) override;
    // Whether the cell's text is cut short at the cell's width.
    static bool IsElided(const QStyleOptionViewItem& option, const GridCell& cell);

    // Where the cell's check box or button lies; empty for other cells.
    static QRect ControlRect(const QRect& cellRect, const GridCell& cell, const QWidget* widget);

    void SetSelectionColor(const QColor& color) { m_selectionColor = color; }
    QColor SelectionColor() const { return m_selectionColor; }
    // An invalid colour lets selected cells keep their own font colours.
    void SetSelectedTextColor(const QColor& color) { m_selectedTextColor = color; }

private:
    // A bar cell's bar and text, which cover all of its area but a 1-pixel margin.
    void DrawBar(QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell) const;
    QColor TextColor(const QStyleOptionViewItem& option, const GridCell& cell) const;
    void DrawText(
        QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell, Qt::Alignment alignment) const;
    void DrawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell) const;
    void DrawButton(QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell) const;

    QColor m_selectionColor = Theme::kSelection;
    QColor m_selectedTextColor;
};
