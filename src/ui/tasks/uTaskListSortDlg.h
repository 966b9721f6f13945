// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/tasks/OrderDlgBase.h"

// Changes the order in which the panel lists the tasks of the ticked projects.
class TfrmTaskListSortDlg : public TOrderDlgBase {
    Q_OBJECT
public:
    // The names in the order the panel shows them.
    TfrmTaskListSortDlg(AppContext& context, QVector<NamedCode> names, QWidget* parent);

    void gridTaskListButtonClick(int col, int row);

    Grid* gridTaskList = nullptr;

protected:
    void WriteSortOrders(const QVector<int>& codesInOrder) override;
};
