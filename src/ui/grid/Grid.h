// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/grid/GridModel.h"

#include <QImage>
#include <QPersistentModelIndex>
#include <QTableView>

class GridDelegate;

// A grid of text, check-box, button and bar cells over a GridModel. Rows are numbered as in the
// model: row 0 is the header, shown even without data rows; data rows count from 1; -1 is none.
// Whole rows are selected, one at a time; nothing is edited in place.
//
// A click acts on a check box or button only where it is drawn: pressing and releasing the mouse
// on the same drawn control toggles the check box or clicks the button (a double-click there
// counts as a second click); a click elsewhere in such a cell only selects its row.
class Grid : public QTableView {
    Q_OBJECT
public:
    explicit Grid(QWidget* parent = nullptr);

    GridModel& Model() { return *m_model; }
    const GridModel& Model() const { return *m_model; }

    int RowCount() const { return m_model->RowCount(); }
    int ColCount() const { return m_model->ColCount(); }
    void SetColCount(int count);
    void SetHeaders(const QStringList& texts);
    QString Cell(int col, int row) const { return m_model->Cell(col, row); }
    void SetCell(int col, int row, const QString& text) { m_model->SetCell(col, row, text); }
    int FindRow(int col, const QString& text) const { return m_model->FindRow(col, text); }

    // Also drops the sort mark: the rows that follow come in their own order.
    void ClearToHeader();
    int AppendRow() { return m_model->AppendRow(); }
    int InsertRow(int at) { return m_model->InsertRow(at); }
    bool RemoveRow(int row) { return m_model->RemoveRow(row); }
    bool MoveRow(int from, int to) { return m_model->MoveRow(from, to); }

    void SetCheckBox(int col, int row, bool checked) { m_model->SetCheckBox(col, row, checked); }
    bool CheckBoxState(int col, int row) const { return m_model->CheckBoxState(col, row); }
    void SetButton(int col, int row, const QString& caption, QSize size)
    {
        m_model->SetButton(col, row, caption, size);
    }
    void SetPictureButton(int col, int row, const QIcon& picture, QSize size)
    {
        m_model->SetPictureButton(col, row, picture, size);
    }
    void SetBar(int col, int row, int value, const QString& text, const BarColors& colors = {})
    {
        m_model->SetBar(col, row, value, text, colors);
    }
    void SetFontColor(int col, int row, const QColor& color) { m_model->SetFontColor(col, row, color); }
    void SetFontPointSize(int col, int row, qreal points) { m_model->SetFontPointSize(col, row, points); }
    void SetSortKey(int col, int row, const QVariant& key) { m_model->SetSortKey(col, row, key); }
    void SetColumnAlignment(int col, Qt::Alignment horizontal) { m_model->SetColumnAlignment(col, horizontal); }

    void HideColumn(int col) { setColumnHidden(col, true); }
    void SetColumnWidth(int col, int width) { setColumnWidth(col, width); }
    // The column takes whatever width the other visible columns leave; -1 for none.
    void SetStretchColumn(int col);
    // Whether the user may drag column borders; off at first.
    void SetColumnsResizable(bool resizable);
    // Rows are at first as high as the designed 22 pixels scaled with the system font, or higher
    // when the grid's font needs it; this fixes them instead.
    void SetRowHeight(int height);
    // The header is drawn in this font, made bold, and is as high as it needs.
    void SetHeaderFont(QFont font);

    void SetSelectionColor(const QColor& color);
    // Text of the selected row in this colour; an invalid colour keeps each cell's own.
    void SetSelectedTextColor(const QColor& color);
    // A row outside the data rows clears the selection.
    void SelectRow(int row);
    // The first selected data row from the top, or -1.
    int SelectedRow() const;
    void ScrollToRow(int row);

    // Clicking a header cell then sorts the data rows by its column, a second click on it in
    // reverse; only with two data rows or more. A sort mark shows the column and direction.
    void EnableHeaderSorting(bool enabled);

signals:
    void CheckBoxClicked(int col, int row, bool checked);
    // For push buttons and picture buttons alike.
    void ButtonClicked(int col, int row);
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
    void dataChanged(const QModelIndex& topLeft, const QModelIndex& bottomRight, const QList<int>& roles = {}) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QModelIndex ControlAt(const QPoint& position) const;
    void ActivateControl(const QModelIndex& index);
    void HeaderClicked(int col);
    void ApplyColumnModes();
    void KeepStretchColumnReadable();
    void ShowSortMark();
    bool PaintInsideOneBar(const QRegion& dirty);
    QStyleOptionViewItem BarOption(const QModelIndex& index) const;
    void DrawFocusFrame(const QRegion& dirty);
    const QImage& FocusFrameImage(const QSize& size);

    GridModel* m_model;
    GridDelegate* m_delegate;
    QPersistentModelIndex m_pressedControl;
    int m_rowHeight = 0; // 0: from the font
    int m_stretchColumn = -1;
    bool m_columnsResizable = false;
    bool m_headerSorting = false;
    int m_sortColumn = -1;
    Qt::SortOrder m_sortOrder = Qt::AscendingOrder;
    QImage m_focusFrame; // the dotted frame drawn once, transparent elsewhere
    QColor m_focusFrameColor;
};
