// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPersistentModelIndex>
#include <QTableView>

class GridDelegate;

// A grid of text, check-box, button and bar cells, drawn from its model's roles (see GridRoles.h).
// Whole rows are selected, one at a time; nothing is edited in place. Rows count as the model
// counts them, from 0; -1 is none.
//
// A click acts on a check box or button only where it is drawn: pressing and releasing the mouse
// on the same drawn control toggles the check box or clicks the button (a double-click there
// counts as a second click); a click elsewhere in such a cell only selects its row.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    void setModel(QAbstractItemModel* model) override;

    // The column takes whatever width the other visible columns leave; -1 for none.
    void SetStretchColumn(int col);
    // Whether the user may drag column borders; off at first.
    void SetColumnsResizable(bool resizable);
    // Rows are at first as high as the designed 22 pixels scaled with the system font, or higher
    // when the grid's font needs it; this fixes every row's height instead.
    void SetFixedRowHeight(int height);
    // The header is drawn in this font, made bold, and is as high as it needs.
    void SetHeaderFont(QFont font);

    void SetSelectionColor(const QColor& color);
    // Text of the selected row in this colour; an invalid colour keeps each cell's own.
    void SetSelectedTextColor(const QColor& color);
    // Selects the row; a row outside the model clears the selection.
    void SelectRowOrNone(int row);
    // The first selected row from the top, or -1.
    int SelectedRow() const;
    void ScrollToRow(int row);

    // Clicking a header cell then sorts the rows by its column (through the model's sort), a
    // second click on it in reverse; only with two rows or more. A sort mark shows the column and
    // direction, until the model's rows are reset.
    void EnableHeaderSorting(bool enabled);

    // The user may hide and show these columns again: a right click on the header, or the menu
    // key in the grid, opens a menu (objectName "mnuGridColumns") with a check item for each.
    void SetHideableColumns(const QList<int>& columns);
    const QList<int>& HideableColumns() const { return m_hideableColumns; }
    void SetColumnShown(int col, bool shown);

signals:
    // The check box was toggled: the model was told the new state through Qt::CheckStateRole.
    void CheckBoxClicked(const QModelIndex& index, bool checked);
    // For push buttons and picture buttons alike.
    void ButtonClicked(const QModelIndex& index);
    // A double-click anywhere in the grid's cell area (but not on a check box or button, and not
    // on the header), also where there are no rows.
    void DoubleClicked();
    // The selection moved to another row, or was cleared.
    void SelectedRowChanged();

protected:
    QItemSelectionModel::SelectionFlags selectionCommand(
        const QModelIndex& index, const QEvent* event = nullptr) const override;
    void resizeEvent(QResizeEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    QModelIndex ControlAt(const QPoint& position) const;
    void ActivateControl(const QModelIndex& index);
    void HeaderClicked(int col);
    void ForgetSortMark();
    void ApplyColumnModes();
    void KeepStretchColumnReadable();
    void ShowSortMark();
    void DrawFocusFrame();
    void ShowColumnMenu(const QPoint& globalPosition);

    GridDelegate* m_delegate;
    QPersistentModelIndex m_pressedControl;
    int m_rowHeight = 0; // 0: from the font
    int m_stretchColumn = -1;
    bool m_columnsResizable = false;
    bool m_headerSorting = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QList<int> m_hideableColumns;
};
