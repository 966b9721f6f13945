// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/GridReading.h"

#include "ui/grid/Grid.h"

int ShownRows(const Grid& grid)
{
    return grid.model()->rowCount();
}

QString ShownText(const Grid& grid, int col, int row)
{
    return ShownRole(grid, col, row, Qt::DisplayRole).toString();
}

QVariant ShownRole(const Grid& grid, int col, int row, int role)
{
    // The model takes the row first, these helpers the column first. An invalid index yields a
    // null QVariant, which ShownText turns into an empty string.
    return grid.model()->index(row, col).data(role);
}

QString HeaderText(const Grid& grid, int col)
{
    return grid.model()->headerData(col, Qt::Horizontal).toString();
}

int RowShowing(const Grid& grid, int col, const QString& text)
{
    for (int row = 0; row < ShownRows(grid); ++row) {
        // The whole text must match, case included; with duplicates the lowest row wins.
        if (ShownText(grid, col, row) == text)
            return row;
    }
    return -1;
}
