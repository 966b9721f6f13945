// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/tasks/OrderDlgBase.h"

// Changes the order in which the panel lists the projects.
class TfrmCategorySortDlg : public TOrderDlgBase {
    Q_OBJECT
public:
    // The rows come from the panel's project grid, in the order it shows them.
    TfrmCategorySortDlg(AppContext& context, const Grid& panelGrid, QWidget* parent);

    void gridCategoryButtonClick(int col, int row);

    Grid* gridCategory = nullptr;

protected:
    void WriteSortOrders(const QVector<int>& codesInOrder) override;
};
