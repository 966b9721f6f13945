// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/tasks/OrderDlgBase.h"

// Changes the order in which the panel lists the tasks of the ticked projects.
class TfrmTaskListSortDlg : public TOrderDlgBase {
    Q_OBJECT
public:
    // The rows come from the panel's task grid, in the order it shows them.
    TfrmTaskListSortDlg(AppContext& context, const Grid& panelGrid, QWidget* parent);

    void gridTaskListButtonClick(int col, int row);

    Grid* gridTaskList = nullptr;

protected:
    void WriteSortOrders(const QVector<int>& codesInOrder) override;
};
