// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/RowTable.h"

#include "ui/grid/CellOrder.h"
#include "ui/grid/GridRoles.h"

#include <algorithm>
#include <numeric>

// Gives the grid models their common behaviour: headers, alignment and sorting, while the derived
// class supplies cell values through CellData and moves its rows in Reorder. Header texts and
// alignments are two lists of equal length, one item per column, so the number of headers fixes
// the number of columns. Sorting reads the cells through data(), so it orders by what CellData
// returns.
RowTableBase::RowTableBase(QStringList headers, QObject* parent)
    : QAbstractTableModel(parent)
    , m_headers(std::move(headers))
    , m_alignment(m_headers.size(), Qt::AlignLeft)
{ }

int RowTableBase::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_headers.size());
}

QVariant RowTableBase::data(const QModelIndex& index, int role) const
{
    // CellData implementations index their rows directly, and rely on this check to keep them
    // within range.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    if (role == Qt::TextAlignmentRole)
        return AlignmentOf(index.column());
    return CellData(index.row(), index.column(), role);
}

QVariant RowTableBase::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= m_headers.size())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_headers[section];
    if (role == Qt::TextAlignmentRole)
        return AlignmentOf(section);
    return {};
}

Qt::ItemFlags RowTableBase::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void RowTableBase::SetHeader(int col, const QString& text)
{
    if (col < 0 || col >= m_headers.size() || m_headers[col] == text)
        return;
    m_headers[col] = text;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

void RowTableBase::SetColumnAlignment(int col, Qt::Alignment horizontal)
{
    if (col < 0 || col >= m_alignment.size())
        return;
    // Vertical flags are dropped here, since AlignmentOf adds the vertical centring itself.
    m_alignment[col] = horizontal & Qt::AlignHorizontal_Mask;
    emit headerDataChanged(Qt::Horizontal, col, col);
}

Qt::Alignment RowTableBase::ColumnAlignment(int col) const
{
    return col >= 0 && col < m_alignment.size() ? m_alignment[col] : Qt::AlignLeft;
}

QVariant RowTableBase::AlignmentOf(int col) const
{
    return int(ColumnAlignment(col) | Qt::AlignVCenter);
}

void RowTableBase::sort(int column, Qt::SortOrder order)
{
    const int rows = rowCount();
    if (column < 0 || column >= columnCount() || rows < 2)
        return;
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Each cell is read once, before any row moves, rather than at every comparison.
    QList<CellOrder::Value> values;
    values.reserve(rows);
    for (int row = 0; row < rows; ++row) {
        const QModelIndex cell = index(row, column);
        // A keyed cell's text is not needed: texts of times are slow to write.
        const QVariant key = cell.data(GridRole::SortKey);
        values.append({ key, key.isValid() ? QString() : cell.data(Qt::DisplayRole).toString() });
    }
    // Row numbers are sorted instead of rows. Keys 30, 10, 20 in ascending order give oldRowAt 1,
    // 2, 0.
    QList<int> oldRowAt(rows);
    std::iota(oldRowAt.begin(), oldRowAt.end(), 0);
    const CellOrder cellOrder;
    std::stable_sort(oldRowAt.begin(), oldRowAt.end(), [&](int a, int b) {
        const int sign = cellOrder.Compare(values[a], values[b]);
        // Descending flips the test instead of reversing the result, so equal rows keep their
        // order both ways.
        return order == Qt::AscendingOrder ? sign < 0 : sign > 0;
    });
    Reorder(oldRowAt);

    // The inverse of oldRowAt: 1, 2, 0 becomes 2, 0, 1, so old row 0 is now row 2.
    QList<int> newRowOf(rows);
    for (int newRow = 0; newRow < rows; ++newRow)
        newRowOf[oldRowAt[newRow]] = newRow;
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[index.row()], index.column()));
    // Selections and the current cell are held as persistent indexes; without this they would stay
    // at their old row numbers and point to other records.
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}
