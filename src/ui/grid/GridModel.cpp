// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/GridModel.h"

#include "ui/grid/CellOrder.h"

#include <QBrush>
#include <QLoggingCategory>

#include <algorithm>
#include <numeric>
#include <utility>

// Holds a grid's header texts, cells and row records and tells the views of changes to what they
// draw. The setters reach a cell through WritableCell, change it in place and announce it with a
// signal, while data hands the views the result. m_rows and m_rowData run in parallel, so whatever
// adds, removes, moves or sorts rows must treat both alike, and every row holds as many cells as
// m_header has texts. Grid rows count from 1 and model rows from 0, so the functions convert by
// one where they touch the lists or make an index.
Q_LOGGING_CATEGORY(lcGrid, "velorin.grid", QtWarningMsg)

GridModel::GridModel(QObject* parent)
    : QAbstractTableModel(parent)
{ }

int GridModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int GridModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColCount();
}

QVariant GridModel::data(const QModelIndex& index, int role) const
{
    // CellAt(index) doesn't check its index, so one that is invalid or out of range must stop
    // here.
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    const GridCell& cell = CellAt(index);
    switch (role) {
    case Qt::DisplayRole:
        return cell.text;
    case Qt::CheckStateRole:
        if (cell.kind == CellKind::CheckBox)
            return cell.checked ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (cell.kind == CellKind::PictureButton)
            return cell.picture;
        return {};
    case Qt::ForegroundRole:
        if (cell.fontColor.isValid())
            return QBrush(cell.fontColor);
        return {};
    case Qt::TextAlignmentRole:
        return int(ColumnAlignment(index.column()) | Qt::AlignVCenter);
    case CellRole:
        return QVariant::fromValue(cell);
    default:
        return {};
    }
}

QVariant GridModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= ColCount())
        return QAbstractTableModel::headerData(section, orientation, role);
    if (role == Qt::DisplayRole)
        return m_header[section];
    if (role == Qt::TextAlignmentRole)
        return int(ColumnAlignment(section) | Qt::AlignVCenter);
    return {};
}

Qt::ItemFlags GridModel::flags(const QModelIndex& index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemNeverHasChildren;
}

void GridModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= ColCount() || m_rows.size() < 2)
        return;
    // Has to come before any row moves, since views use it to note what they hold by the old
    // order.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);

    QList<int> oldRowAt(m_rows.size());
    std::iota(oldRowAt.begin(), oldRowAt.end(), 0);
    const CellOrder cellOrder;
    // Only row numbers are sorted here, so that cells and records can then follow one and the same
    // order. Descending tests for sign > 0 instead of reversing the result, so rows that compare
    // equal keep their order in both directions.
    std::stable_sort(oldRowAt.begin(), oldRowAt.end(), [&](int a, int b) {
        const int sign = cellOrder.Compare(m_rows[a][column], m_rows[b][column]);
        return order == Qt::AscendingOrder ? sign < 0 : sign > 0;
    });

    QList<QList<GridCell>> sorted;
    sorted.reserve(m_rows.size());
    QList<QVariant> sortedData;
    sortedData.reserve(m_rows.size());
    // The inverse of oldRowAt: if oldRowAt is {2, 0, 1}, old row 2 comes first and newRowOf is {1,
    // 2, 0}.
    QList<int> newRowOf(m_rows.size());
    for (int newRow = 0; newRow < oldRowAt.size(); ++newRow) {
        sorted.append(std::move(m_rows[oldRowAt[newRow]]));
        sortedData.append(std::move(m_rowData[oldRowAt[newRow]]));
        newRowOf[oldRowAt[newRow]] = newRow;
    }
    m_rows = std::move(sorted);
    m_rowData = std::move(sortedData);

    // Persistent indexes, such as those of a selection, still name the old rows; each is pointed
    // at its row's new place, so that the selection stays with its row.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& index : before)
        after.append(this->index(newRowOf[index.row()], index.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void GridModel::SetColCount(int count)
{
    count = std::max(count, 0);
    const int old = ColCount();
    if (count == old)
        return;
    // Going from 3 columns to 5 announces columns 3 and 4 as inserted; going from 5 to 3 announces
    // the same two as removed. m_header may change size only after this, because columnCount is
    // read from it.
    if (count > old)
        beginInsertColumns({}, old, count - 1);
    else
        beginRemoveColumns({}, count, old - 1);
    m_header.resize(count);
    m_alignment.resize(count, Qt::AlignLeft);
    for (QList<GridCell>& row : m_rows)
        row.resize(count);
    if (count > old)
        endInsertColumns();
    else
        endRemoveColumns();
}

QString GridModel::Cell(int col, int row) const
{
    if (row == 0 && col >= 0 && col < ColCount())
        return m_header[col];
    const GridCell* cell = CellAt(col, row);
    return cell ? cell->text : QString();
}

void GridModel::SetCell(int col, int row, const QString& text)
{
    // The header is no model row and has no index, so its change is announced as header data.
    if (row == 0 && col >= 0 && col < ColCount()) {
        m_header[col] = text;
        emit headerDataChanged(Qt::Horizontal, col, col);
        return;
    }
    GridCell* cell = WritableCell(col, row);
    if (cell && cell->text != text) {
        cell->text = text;
        EmitCellChanged(col, row);
    }
}

const GridCell* GridModel::CellAt(int col, int row) const
{
    // The pointer leads into m_rows, so use it at once: adding, removing or sorting rows or
    // columns can leave it dangling.
    return IsDataCell(col, row) ? &m_rows[row - 1][col] : nullptr;
}

const GridCell& GridModel::CellAt(const QModelIndex& index) const
{
    return m_rows[index.row()][index.column()];
}

int GridModel::FindRow(int col, const QString& text) const
{
    if (col < 0 || col >= ColCount())
        return -1;
    const auto found = std::find_if(
        m_rows.cbegin(), m_rows.cend(), [&](const QList<GridCell>& row) { return row[col].text == text; });
    return found == m_rows.cend() ? -1 : int(found - m_rows.cbegin()) + 1;
}

QVariant GridModel::RowData(int row) const
{
    return row >= 1 && row < RowCount() ? m_rowData[row - 1] : QVariant();
}

void GridModel::SetRowData(int row, const QVariant& data)
{
    if (row >= 1 && row < RowCount())
        m_rowData[row - 1] = data;
}

void GridModel::ClearToHeader()
{
    // With no rows the last row would be -1, which is no valid range for beginRemoveRows.
    if (m_rows.isEmpty())
        return;
    beginRemoveRows({}, 0, int(m_rows.size()) - 1);
    m_rows.clear();
    m_rowData.clear();
    endRemoveRows();
}

int GridModel::AppendRow()
{
    // RowCount counts the header, so it is also the number of the row after the last: with 3 data
    // rows it is 4, and the new row becomes row 4.
    return InsertRow(RowCount());
}

int GridModel::InsertRow(int at)
{
    if (at < 1 || at > RowCount()) {
        qCWarning(lcGrid) << "no row can be inserted at" << at;
        return -1;
    }
    beginInsertRows({}, at - 1, at - 1);
    m_rows.insert(at - 1, EmptyRow());
    m_rowData.insert(at - 1, QVariant());
    endInsertRows();
    return at;
}

bool GridModel::RemoveRow(int row)
{
    if (row < 1 || row >= RowCount())
        return false;
    beginRemoveRows({}, row - 1, row - 1);
    m_rows.removeAt(row - 1);
    m_rowData.removeAt(row - 1);
    endRemoveRows();
    return true;
}

bool GridModel::MoveRow(int from, int to)
{
    const int last = RowCount() - 1;
    if (from < 1 || from > last || to < 1 || to > last)
        return false;
    // Must return before beginMoveRows, which refuses to move a row onto its own place.
    if (from == to)
        return true;
    // Qt names the place before which the row lands, counted before the move.
    const int destination = to > from ? to : to - 1;
    // Moving row 2 to 4 gives destination 4: model row 1 lands before model row 4 and ends as
    // model row 3, which is grid row 4. Moving row 4 to 2 gives destination 1. QList::move takes
    // the final place instead, hence to - 1 in both directions.
    beginMoveRows({}, from - 1, from - 1, {}, destination);
    m_rows.move(from - 1, to - 1);
    m_rowData.move(from - 1, to - 1);
    endMoveRows();
    return true;
}

void GridModel::SetCheckBox(int col, int row, bool checked)
{
    if (GridCell* cell = WritableCell(col, row)) {
        cell->kind = CellKind::CheckBox;
        cell->checked = checked;
        EmitCellChanged(col, row);
    }
}

bool GridModel::CheckBoxState(int col, int row) const
{
    const GridCell* cell = CellAt(col, row);
    // The kind is tested too, since a cell turned into another kind keeps its old checked value.
    return cell && cell->kind == CellKind::CheckBox && cell->checked;
}

void GridModel::SetButton(int col, int row, const QString& caption, QSize size)
{
    if (GridCell* cell = WritableCell(col, row)) {
        cell->kind = CellKind::Button;
        cell->text = caption;
        cell->buttonSize = size;
        EmitCellChanged(col, row);
    }
}

void GridModel::SetPictureButton(int col, int row, const QIcon& picture, QSize size)
{
    if (GridCell* cell = WritableCell(col, row)) {
        cell->kind = CellKind::PictureButton;
        cell->picture = picture;
        cell->buttonSize = size;
        EmitCellChanged(col, row);
    }
}

void GridModel::SetBar(int col, int row, int value, const QString& text, const BarColors& colors)
{
    GridCell* cell = WritableCell(col, row);
    if (!cell)
        return;
    value = std::clamp(value, 0, 100);
    // A text going from "0:09" to "0:10" keeps its length and takes the narrow path; "9:59" to
    // "10:00" changes it and is announced as a whole new cell.
    if (cell->kind == CellKind::Bar && cell->barColors == colors && cell->text.size() == text.size()) {
        if (cell->barValue == value && cell->text == text)
            return;
        // The old bar is stored before the signal goes out, so that a slot called by it can
        // compare old and new through BarBefore. The next such change, in whichever cell,
        // overwrites it.
        m_barBefore = { std::exchange(cell->barValue, value), std::exchange(cell->text, text) };
        const QModelIndex changed = index(row - 1, col);
        emit dataChanged(changed, changed, { CellRole, BarChangeRole });
        return;
    }
    cell->kind = CellKind::Bar;
    cell->barValue = value;
    cell->text = text;
    cell->barColors = colors;
    EmitCellChanged(col, row);
}

void GridModel::SetFontColor(int col, int row, const QColor& color)
{
    if (GridCell* cell = WritableCell(col, row)) {
        cell->fontColor = color;
        EmitCellChanged(col, row);
    }
}

void GridModel::SetFontPointSize(int col, int row, qreal points)
{
    if (GridCell* cell = WritableCell(col, row)) {
        cell->pointSize = points;
        EmitCellChanged(col, row);
    }
}

void GridModel::SetSortKey(int col, int row, const QVariant& key)
{
    // Emits nothing and moves no row: the order stays as it is until sort is called again.
    if (GridCell* cell = WritableCell(col, row))
        cell->sortKey = key;
}

void GridModel::SetColumnAlignment(int col, Qt::Alignment horizontal)
{
    if (col < 0 || col >= ColCount())
        return;
    // Vertical flags are dropped, because data and headerData add AlignVCenter themselves.
    m_alignment[col] = horizontal & Qt::AlignHorizontal_Mask;
    emit headerDataChanged(Qt::Horizontal, col, col);
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, col), index(int(m_rows.size()) - 1, col), { Qt::TextAlignmentRole });
}

Qt::Alignment GridModel::ColumnAlignment(int col) const
{
    return col >= 0 && col < ColCount() ? m_alignment[col] : Qt::AlignLeft;
}

bool GridModel::IsDataCell(int col, int row) const
{
    return col >= 0 && col < ColCount() && row >= 1 && row < RowCount();
}

GridCell* GridModel::WritableCell(int col, int row)
{
    // The header row is refused as well, so a setter called for row 0 logs a warning and changes
    // nothing; SetCell deals with row 0 before it comes here.
    if (!IsDataCell(col, row)) {
        qCWarning(lcGrid) << "no data cell at column" << col << "row" << row;
        return nullptr;
    }
    return &m_rows[row - 1][col];
}

void GridModel::EmitCellChanged(int col, int row)
{
    const QModelIndex changed = index(row - 1, col);
    // Naming no roles means that any of them may have changed, so views read the whole cell again.
    emit dataChanged(changed, changed);
}

QList<GridCell> GridModel::EmptyRow() const
{
    return QList<GridCell>(ColCount());
}
