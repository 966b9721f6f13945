// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractTableModel>
#include <QList>
#include <QStringList>
#include <QVector>

// What every grid model shares: its column headers and alignments, and a header click's sort,
// which orders the rows by each cell's sort key or text (see GridRole::SortKey and CellOrder).
// Rows count from 0, as Qt counts them.
class RowTableBase : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit RowTableBase(QStringList headers, QObject* parent = nullptr);

    int columnCount(const QModelIndex& parent = {}) const override;
    // Every cell's alignment, and the rest from CellData.
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const final;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    void SetHeader(int col, const QString& text);
    // For the column's cells and its header cell; vertically every cell is centred.
    void SetColumnAlignment(int col, Qt::Alignment horizontal);
    Qt::Alignment ColumnAlignment(int col) const;

protected:
    // A role's value for a cell within the rows, other than its alignment.
    virtual QVariant CellData(int row, int col, int role) const = 0;
    // Puts the rows in the new order: oldRowAt[i] is the row that becomes row i.
    virtual void Reorder(const QList<int>& oldRowAt) = 0;

private:
    QVariant AlignmentOf(int col) const;

    QStringList m_headers;
    QList<Qt::Alignment> m_alignment;
};

// A grid model over typed rows: the records a listing gave, kept in the order shown. The cells
// are derived from a row in data(); nothing is written into a cell.
template <class Row> class RowTable : public RowTableBase {
public:
    using RowTableBase::RowTableBase;

    int rowCount(const QModelIndex& parent = {}) const override { return parent.isValid() ? 0 : int(m_rows.size()); }

    const QVector<Row>& Rows() const { return m_rows; }
    const Row& RowAt(int row) const { return m_rows[row]; }
    // The first row whose record passes the test, or -1.
    template <class Test> int FindRow(Test test) const
    {
        for (int row = 0; row < int(m_rows.size()); ++row) {
            if (test(m_rows[row]))
                return row;
        }
        return -1;
    }

protected:
    void ResetRows(QVector<Row> rows)
    {
        beginResetModel();
        m_rows = std::move(rows);
        endResetModel();
    }
    void Reorder(const QList<int>& oldRowAt) override
    {
        QVector<Row> ordered;
        ordered.reserve(m_rows.size());
        for (int old : oldRowAt)
            ordered.append(std::move(m_rows[old]));
        m_rows = std::move(ordered);
    }

    QVector<Row> m_rows;
};
