// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/PanelGrid.h"

#include "ui/grid/Grid.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <algorithm>

// Gives the panels' grids one look and carries the selection over a refill: RememberSelection must
// run before the rows are replaced and RestoreSelection after, when codeOf reads the new rows.
void SetUpPanelGrid(Grid& grid, const char* name)
{
    grid.setObjectName(QLatin1String(name));
    grid.setFont(PixelFont(QStringLiteral("Tahoma"), 12));
    grid.SetHeaderFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.SetSelectionColor(Theme::kSelection);
    grid.SetSelectedTextColor(QColor());
    grid.setFrameShape(QFrame::NoFrame);
}

SelectionMemo RememberSelection(const Grid& grid, const CodeOfRow& codeOf)
{
    const int row = grid.SelectedRow();
    // Code 0 stands for no code, and RestoreSelection doesn't search for it.
    return { row, row >= 0 ? codeOf(row) : 0 };
}

void RestoreSelection(Grid& grid, const CodeOfRow& codeOf, const SelectionMemo& memo)
{
    const int lastRow = grid.model()->rowCount() - 1;
    if (lastRow < 0)
        return;
    int sameCode = -1;
    for (int row = 0; memo.code != 0 && row <= lastRow && sameCode < 0; ++row) {
        if (codeOf(row) == memo.code)
            sameCode = row;
    }
    // If row 7 was selected and 5 rows are left, row 4 is taken; a remembered -1 becomes row 0.
    grid.SelectRowOrNone(sameCode >= 0 ? sameCode : std::clamp(memo.row, 0, lastRow));
}
