// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVariant>

class Grid;

// What a grid shows, read through its model's roles. Rows count from 0, as the model counts them.
int ShownRows(const Grid& grid);
QString ShownText(const Grid& grid, int col, int row);
QVariant ShownRole(const Grid& grid, int col, int row, int role);
QString HeaderText(const Grid& grid, int col);
// The first row whose cell in the column shows the text, or -1.
int RowShowing(const Grid& grid, int col, const QString& text);
