// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class Grid;
class QAbstractButton;

// The keys of a grid that stand for the buttons of its title bar: Insert for Add, F2 for Edit,
// Delete for Delete. A key does what a click on its button does, so it does nothing while the
// button is disabled. Space acts on the selected row where the grid has a row action; Enter
// does too, or stands for Edit where enterEdits is set.
struct GridKeyMap {
    QAbstractButton* add = nullptr;
    QAbstractButton* edit = nullptr;
    QAbstractButton* remove = nullptr;
    bool enterEdits = false;
    // Given the selected row (from 0); not called when none is selected.
    std::function<void(int row)> rowAction;
};

void BindGridKeys(Grid& grid, GridKeyMap keys);
