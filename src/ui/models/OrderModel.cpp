// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/OrderModel.h"

#include "ui/grid/GridRoles.h"

namespace {
// Lets the user arrange named codes: SetNames loads the rows, Move shifts one of them, and
// CodesInOrder reads the codes back in the order shown. The arrow cells only describe themselves
// as picture buttons; a press has to be turned into a Move call by the model's user.
constexpr QSize kArrowButtonSize(20, 20);
} // namespace

OrderModel::OrderModel(const QString& nameHeader, QIcon up, QIcon down, QObject* parent)
    : RowTable({ nameHeader, QStringLiteral("Up"), QStringLiteral("Down") }, parent)
    , m_up(std::move(up))
    , m_down(std::move(down))
{
    SetColumnAlignment(Up, Qt::AlignHCenter);
    SetColumnAlignment(Down, Qt::AlignHCenter);
}

QVariant OrderModel::CellData(int row, int col, int role) const
{
    if (col == Name)
        return role == Qt::DisplayRole ? QVariant(m_rows[row].name) : QVariant();
    switch (role) {
    case GridRole::Kind:
        return int(CellKind::PictureButton);
    case GridRole::ButtonSize:
        return kArrowButtonSize;
    case Qt::DecorationRole:
        return col == Up ? m_up : m_down;
    default:
        return {};
    }
}

void OrderModel::SetNames(QVector<NamedCode> names)
{
    ResetRows(std::move(names));
}

bool OrderModel::Move(int from, int to)
{
    const int last = rowCount() - 1;
    if (from < 0 || from > last || to < 0 || to > last)
        return false;
    // Must leave before beginMoveRows, which refuses to move a row onto its own place.
    if (from == to)
        return true;
    // Qt names the place before which the row lands, counted before the move.
    const int destination = to > from ? to + 1 : to;
    // With A B C D, moving 0 to 2 announces destination 3 and gives B C A D; moving 2 to 0
    // announces 0.
    beginMoveRows({}, from, from, {}, destination);
    m_rows.move(from, to);
    endMoveRows();
    return true;
}

QVector<int> OrderModel::CodesInOrder() const
{
    QVector<int> codes;
    for (const NamedCode& named : m_rows)
        codes.append(named.code);
    return codes;
}
