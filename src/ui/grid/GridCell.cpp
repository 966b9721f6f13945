// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/GridCell.h"

#include <QBrush>
#include <QModelIndex>

#include <algorithm>

// Turns a cell's model roles into one plain value that painting, the tooltip test and click
// handling work from. An invalid variant converts to an empty or zero value, so most roles a model
// leaves out need no check of their own.
GridCell GridCell::Of(const QModelIndex& index)
{
    GridCell cell;
    cell.text = index.data(Qt::DisplayRole).toString();
    cell.kind = CellKind(index.data(GridRole::Kind).toInt());
    cell.checked = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
    cell.buttonSize = index.data(GridRole::ButtonSize).toSize();
    cell.picture = index.data(Qt::DecorationRole).value<QIcon>();
    // A percentage of 130 becomes 100 and -5 becomes 0, so the bar stays inside its cell.
    cell.barValue = std::clamp(index.data(GridRole::BarPercent).toInt(), 0, 100);
    const QVariant colors = index.data(GridRole::BarColors);
    if (colors.isValid())
        cell.barColors = colors.value<BarColors>();
    const QVariant foreground = index.data(Qt::ForegroundRole);
    // Models may give the colour as a QColor or as a brush. Without the role fontColor stays
    // invalid, and the delegate falls back to the palette.
    if (foreground.typeId() == QMetaType::QColor)
        cell.fontColor = foreground.value<QColor>();
    else if (foreground.isValid())
        cell.fontColor = foreground.value<QBrush>().color();
    cell.pointSize = index.data(GridRole::PointSize).toReal();
    return cell;
}
