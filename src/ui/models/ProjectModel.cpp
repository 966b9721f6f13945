// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/ProjectModel.h"

#include "core/formats/ColorText.h"
#include "ui/grid/GridRoles.h"

// Lists projects with a tick box and a coloured name, and keeps the ticks in the rows themselves.
// A tick set through the view's setData or directly by SetTicked takes the same path, so views are
// told either way, and TickedCodes collects the ticked projects in the order shown.
ProjectModel::ProjectModel(QObject* parent)
    : RowTable({ QStringLiteral("S"), QStringLiteral("Project Name") }, parent)
{
    SetColumnAlignment(Tick, Qt::AlignHCenter);
}

QVariant ProjectModel::CellData(int row, int col, int role) const
{
    const CategoryRow& project = m_rows[row];
    if (col == Tick) {
        if (role == GridRole::Kind)
            return int(CellKind::CheckBox);
        return role == Qt::CheckStateRole ? QVariant(project.selected ? Qt::Checked : Qt::Unchecked) : QVariant();
    }
    if (role == Qt::DisplayRole)
        return project.name;
    if (role == Qt::ForegroundRole)
        return ColorFromText(project.fontColor);
    return {};
}

bool ProjectModel::setData(const QModelIndex& index, const QVariant& value, int role)
{
    if (!checkIndex(index, CheckIndexOption::IndexIsValid) || index.column() != Tick || role != Qt::CheckStateRole)
        return false;
    // A partly checked state counts as unticked. The result is true even when the tick was already
    // so.
    SetTicked(index.row(), value.toInt() == Qt::Checked);
    return true;
}

void ProjectModel::SetProjects(QVector<CategoryRow> projects)
{
    ResetRows(std::move(projects));
}

void ProjectModel::SetTicked(int row, bool ticked)
{
    // Setting the state a row already has emits nothing, so listeners do not react to a change
    // that did not happen.
    if (row < 0 || row >= rowCount() || m_rows[row].selected == ticked)
        return;
    m_rows[row].selected = ticked;
    const QModelIndex cell = index(row, Tick);
    emit dataChanged(cell, cell, { Qt::CheckStateRole });
}

QVector<int> ProjectModel::TickedCodes() const
{
    QVector<int> codes;
    for (const CategoryRow& project : m_rows) {
        if (project.selected)
            codes.append(project.code);
    }
    return codes;
}
