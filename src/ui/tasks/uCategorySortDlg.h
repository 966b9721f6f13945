// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/tasks/OrderDlgBase.h"

// Changes the order in which the panel lists the projects.
class TfrmCategorySortDlg : public TOrderDlgBase {
    Q_OBJECT
public:
    // The names in the order the panel shows them.
    TfrmCategorySortDlg(AppContext& context, QVector<NamedCode> names, QWidget* parent);

    void gridCategoryButtonClick(int col, int row);

    Grid* gridCategory = nullptr;

protected:
    void WriteSortOrders(const QVector<int>& codesInOrder) override;
};
