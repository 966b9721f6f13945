// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/uTaskListSortDlg.h"

#include "core/AppContext.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"

namespace {

// Supplies the task-specific parts of the reorder dialog whose general working lives in
// TOrderDlgBase. TaskListDesign gives the base its names, texts and measures, clicks in the grid
// go to the base's MoveRowByButton, and WriteSortOrders hands the codes in their new order to the
// store.
TOrderDlgBase::Design TaskListDesign()
{
    TOrderDlgBase::Design design;
    design.objectName = "frmTaskListSortDlg";
    design.gridName = "gridTaskList";
    design.caption = QStringLiteral("Change Task Order");
    design.captionKey = "MSG_CHANGE_TASK_ORDER";
    design.nameHeader = QStringLiteral("Task Name");
    design.nameHeaderKey = "MSG_TASK_NAME";
    design.clientHeight = 413;
    design.buttonsTop = 373;
    return design;
}

} // namespace

// Only the listed tasks are renumbered; those of unticked projects keep their numbers.
TfrmTaskListSortDlg::TfrmTaskListSortDlg(AppContext& context, QVector<NamedCode> names, QWidget* parent)
    : TOrderDlgBase(context, std::move(names), TaskListDesign(), parent)
    , gridTaskList(m_grid)
{
    connect(gridTaskList, &Grid::ButtonClicked, this,
        [this](const QModelIndex& index) { MoveRowByButton(index.column(), index.row()); });
}

// Takes rows counted from 1, while MoveRowByButton gets the model's rows counted from 0, as in the
// signal handler above: row 3 here moves model row 2.
void TfrmTaskListSortDlg::gridTaskListButtonClick(int col, int row)
{
    MoveRowByButton(col, row - 1);
}

void TfrmTaskListSortDlg::WriteSortOrders(const QVector<int>& codesInOrder)
{
    m_context.DataBase->SetTaskListSortOrders(codesInOrder);
}
