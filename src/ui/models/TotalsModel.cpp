// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/TotalsModel.h"

#include "core/totals/Periods.h"
#include "core/tracking/Durations.h"

#include <QFont>

namespace {

// A task's index carries its project's row plus one; a top row's carries 0.
constexpr quintptr kTopRow = 0;

} // namespace

TotalsModel::TotalsModel(QObject* parent)
    : QAbstractItemModel(parent)
    , m_nameHeader(QStringLiteral("Project Name"))
    , m_total(QStringLiteral("Total"))
{ }

void TotalsModel::SetTable(TotalsTable table)
{
    beginResetModel();
    m_table = std::move(table);
    m_projects.clear();
    for (int line = 0; line < m_table.lines.size(); ++line) {
        if (m_table.lines[line].isProject)
            m_projects.append(Project{ line, {} });
        else if (!m_projects.isEmpty())
            m_projects.last().taskLines.append(line);
    }
    endResetModel();
}

void TotalsModel::SetCaptions(const QString& nameHeader, const QString& total)
{
    m_nameHeader = nameHeader;
    m_total = total;
    emit headerDataChanged(Qt::Horizontal, 0, 0);
    // The last top row bears the total's name in column 0; an empty table has no such row.
    if (rowCount() > 0)
        emit dataChanged(index(rowCount() - 1, 0), index(rowCount() - 1, 0));
}

QModelIndex TotalsModel::index(int row, int column, const QModelIndex& parent) const
{
    if (!hasIndex(row, column, parent))
        return {};
    // The id is all that ties a task to its project: tasks under project row 2 carry id 3, and
    // parent() subtracts the one again. The offset keeps the first project's tasks apart from top
    // rows, whose id is 0.
    return createIndex(row, column, parent.isValid() ? quintptr(parent.row() + 1) : kTopRow);
}

QModelIndex TotalsModel::parent(const QModelIndex& child) const
{
    if (!child.isValid() || child.internalId() == kTopRow)
        return {};
    // Parents are always given in column 0, the only column rowCount reports children for.
    return createIndex(int(child.internalId() - 1), 0, kTopRow);
}

int TotalsModel::rowCount(const QModelIndex& parent) const
{
    // One row more than there are projects, for the sums; an empty table shows no sums either.
    if (!parent.isValid())
        return m_table.lines.isEmpty() ? 0 : int(m_projects.size()) + 1;
    // Tasks, cells outside the name column and the sums row, which comes after the last project,
    // have no children.
    if (parent.internalId() != kTopRow || parent.column() != 0 || parent.row() >= m_projects.size())
        return 0;
    return int(m_projects[parent.row()].taskLines.size());
}

int TotalsModel::columnCount(const QModelIndex&) const
{
    // The name and the total stand around the periods: 7 periods make 9 columns, with the total in
    // column 8.
    return int(m_table.periods.size()) + 2;
}

// A task's row counts within its project, so it is looked up in that project's taskLines and not
// in the table directly.
int TotalsModel::LineOf(const QModelIndex& index) const
{
    if (index.internalId() != kTopRow)
        return m_projects[int(index.internalId() - 1)].taskLines[index.row()];
    return index.row() < m_projects.size() ? m_projects[index.row()].line : -1;
}

QVariant TotalsModel::CellText(const QModelIndex& index) const
{
    const int line = LineOf(index);
    const int last = columnCount() - 1;
    if (index.column() == 0) {
        if (line < 0)
            return m_total;
        const TotalsLine& l = m_table.lines[line];
        return l.isProject ? l.projectName : l.taskName;
    }
    // The sums row has no line of its own and takes its values from the table's totals. Periods
    // begin in column 1, hence the minus one for the cells.
    const QVector<qint64>& cells = line < 0 ? m_table.periodTotals : m_table.lines[line].cells;
    const qint64 ms
        = index.column() == last ? (line < 0 ? m_table.total : m_table.lines[line].total) : cells[index.column() - 1];
    return ms > 0 ? DurationText(ms) : QString();
}

QVariant TotalsModel::data(const QModelIndex& index, int role) const
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return CellText(index);
    case Qt::TextAlignmentRole:
        return index.column() == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter)
                                   : QVariant(Qt::AlignRight | Qt::AlignVCenter);
    case Qt::FontRole:
        if (index.internalId() == kTopRow) { // a project's sums and the whole's
            QFont bold;
            bold.setBold(true);
            return bold;
        }
        return {};
    default:
        return {};
    }
}

QVariant TotalsModel::PeriodToolTip(int section) const
{
    // Sections 1 to the number of periods are the period columns; the name and total columns get
    // no tip, nor do single days, which have no span to show.
    if (section < 1 || section > m_table.periods.size() || m_table.period == TotalsPeriod::Day)
        return {};
    const QDate first = m_table.periods[section - 1];
    // The last day is the one before the next period begins: a week from a Monday ends on the
    // Sunday six days later, and a month ends on its own last day whatever its length.
    const QDate last = (m_table.period == TotalsPeriod::Week ? first.addDays(7) : first.addMonths(1)).addDays(-1);
    return first.toString(Qt::ISODate) + QStringLiteral(" ~ ") + last.toString(Qt::ISODate);
}

QVariant TotalsModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount())
        return QAbstractItemModel::headerData(section, orientation, role);
    if (role == Qt::ToolTipRole)
        return PeriodToolTip(section);
    if (role == Qt::TextAlignmentRole)
        return section == 0 ? QVariant(Qt::AlignLeft | Qt::AlignVCenter) : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    if (section == 0)
        return m_nameHeader;
    if (section == columnCount() - 1)
        return m_total;
    return PeriodLabel(m_table.periods[section - 1], m_table.period);
}

Qt::ItemFlags TotalsModel::flags(const QModelIndex& index) const
{
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
