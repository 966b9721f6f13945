// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/grid/GridCell.h"

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>

// The cells of a grid. Its own functions count rows as the grid's users do: row 0 is the header
// row, data rows count from 1, and a lookup that finds nothing gives -1. Towards Qt's views the
// model has only the data rows (grid row r is model row r - 1) and gives the header row as
// headerData.
//
// Every change emits the narrowest signal it can: a cell's change is a dataChanged of that one
// cell, so that refreshing one column of hundreds of rows repaints only what shows. A text or a
// bar written as it already is emits nothing: the one-second tick rewrites every bar.
class GridModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // The whole cell, for the delegate: it draws from the roles alone, so that a proxy model could
    // sit between the grid and its model.
    static constexpr int CellRole = Qt::UserRole + 1;
    // Named with CellRole when a bar kept its colours and its text's length (a running time's
    // second): the view may repaint only what changed. BarBefore is the bar it replaced.
    static constexpr int BarChangeRole = Qt::UserRole + 2;
    struct Bar {
        int value = 0;
        QString text;
    };

    explicit GridModel(QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    int RowCount() const { return int(m_rows.size()) + 1; }
    int ColCount() const { return int(m_header.size()); }
    void SetColCount(int count);

    // Row 0 gives and takes the header texts.
    QString Cell(int col, int row) const;
    void SetCell(int col, int row, const QString& text);
    // A data cell, or nullptr for the header row and outside the grid.
    const GridCell* CellAt(int col, int row) const;
    const GridCell& CellAt(const QModelIndex& index) const;
    // The first data row whose cell in the column has exactly this text, or -1.
    int FindRow(int col, const QString& text) const;

    // The row's domain record (codes, times, milliseconds) that its cells are drawn from. It moves
    // with its row when rows are sorted or moved, so that nothing is parsed back from a text.
    QVariant RowData(int row) const;
    void SetRowData(int row, const QVariant& data);
    template <class T> T Row(int row) const { return RowData(row).template value<T>(); }
    // The first data row whose record satisfies the test, or -1.
    template <class T, class Test> int FindRowWhere(Test test) const
    {
        for (int row = 1; row < RowCount(); ++row) {
            if (test(Row<T>(row)))
                return row;
        }
        return -1;
    }

    void ClearToHeader();
    // Each gives the new row's number, or -1 when there is no such place.
    int AppendRow();
    int InsertRow(int at);
    bool RemoveRow(int row);
    // The row ends up at 'to', the rows between shifting by one.
    bool MoveRow(int from, int to);

    void SetCheckBox(int col, int row, bool checked);
    bool CheckBoxState(int col, int row) const;
    void SetButton(int col, int row, const QString& caption, QSize size);
    void SetPictureButton(int col, int row, const QIcon& picture, QSize size);
    // value is a percentage, held within 0..100.
    void SetBar(int col, int row, int value, const QString& text, const BarColors& colors = {});
    const Bar& BarBefore() const { return m_barBefore; }
    void SetFontColor(int col, int row, const QColor& color);
    void SetFontPointSize(int col, int row, qreal points);
    void SetSortKey(int col, int row, const QVariant& key);

    // For the column's cells and its header cell; vertically every cell is centred.
    void SetColumnAlignment(int col, Qt::Alignment horizontal);
    Qt::Alignment ColumnAlignment(int col) const;

private:
    bool IsDataCell(int col, int row) const;
    GridCell* WritableCell(int col, int row);
    void EmitCellChanged(int col, int row);
    QList<GridCell> EmptyRow() const;

    QStringList m_header;
    QList<Qt::Alignment> m_alignment;
    QList<QList<GridCell>> m_rows;
    Bar m_barBefore;
    QList<QVariant> m_rowData;
};
