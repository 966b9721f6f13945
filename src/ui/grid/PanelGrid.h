// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class Grid;

// The look shared by the panels' grids: Tahoma 12 pixels, a bold header of 11 pixels and the
// light yellow selection that keeps each cell's own font colour.
void SetUpPanelGrid(Grid& grid, const char* name);

// Which row to select after a grid is refilled: the one holding the same code as before, else
// the same row number within the new rows, else the first row.
// CodeOf gives a row's code from its record.
using CodeOfRow = std::function<int(int row)>;
struct SelectionMemo {
    int row = -1;
    int code = 0;
};
SelectionMemo RememberSelection(const Grid& grid, const CodeOfRow& codeOf);
void RestoreSelection(Grid& grid, const CodeOfRow& codeOf, const SelectionMemo& memo);
