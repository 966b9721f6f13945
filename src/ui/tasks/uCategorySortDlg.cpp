// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/uCategorySortDlg.h"

#include "core/AppContext.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"

namespace {

// Fits the shared order dialog to projects. CategoryDesign supplies the names, texts and sizes,
// the constructor routes the grid's buttons to MoveRowByButton, and WriteSortOrders hands the
// whole order to the store in one call.
TOrderDlgBase::Design CategoryDesign()
{
    TOrderDlgBase::Design design;
    design.objectName = "frmCategorySortDlg";
    design.gridName = "gridCategory";
    design.caption = QStringLiteral("Change Project Order");
    design.captionKey = "MSG_CHANGE_PROJECT_ORDER";
    design.nameHeader = QStringLiteral("Project Name");
    design.nameHeaderKey = "MSG_PROJECT_NAME";
    design.clientHeight = 408;
    design.buttonsTop = 370;
    return design;
}

} // namespace

// The base is constructed before the members, so gridCategory copies m_grid after the base
// constructor has run.
TfrmCategorySortDlg::TfrmCategorySortDlg(AppContext& context, QVector<NamedCode> names, QWidget* parent)
    : TOrderDlgBase(context, std::move(names), CategoryDesign(), parent)
    , gridCategory(m_grid)
{
    connect(gridCategory, &Grid::ButtonClicked, this,
        [this](const QModelIndex& index) { MoveRowByButton(index.column(), index.row()); });
}

void TfrmCategorySortDlg::gridCategoryButtonClick(int col, int row)
{
    // Callers count rows from 1, unlike the signal handler above, which passes model rows
    // unchanged.
    MoveRowByButton(col, row - 1);
}

void TfrmCategorySortDlg::WriteSortOrders(const QVector<int>& codesInOrder)
{
    m_context.DataBase->SetCategorySortOrders(codesInOrder);
}
