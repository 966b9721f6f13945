// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/uCategorySortDlg.h"

#include "core/AppContext.h"
#include "core/store/uDataBase.h"
#include "ui/grid/Grid.h"
#include "ui/tasks/TaskListColumns.h"

namespace {

TOrderDlgBase::Design CategoryDesign()
{
    TOrderDlgBase::Design design;
    design.objectName = "frmCategorySortDlg";
    design.gridName = "gridCategory";
    design.caption = QStringLiteral("Change Project Order");
    design.captionKey = "MSG_CHANGE_PROJECT_ORDER";
    design.nameHeader = QStringLiteral("Project Name");
    design.nameHeaderKey = "MSG_PROJECT_NAME";
    design.sourceNameCol = CategoryCol::Name;
    design.codeOfRecord = [](const QVariant& record) { return record.value<CategoryRow>().code; };
    design.clientHeight = 408;
    design.buttonsTop = 370;
    return design;
}

} // namespace

TfrmCategorySortDlg::TfrmCategorySortDlg(AppContext& context, const Grid& panelGrid, QWidget* parent)
    : TOrderDlgBase(context, panelGrid, CategoryDesign(), parent)
    , gridCategory(m_grid)
{
    connect(gridCategory, &Grid::ButtonClicked, this, &TfrmCategorySortDlg::gridCategoryButtonClick);
}

void TfrmCategorySortDlg::gridCategoryButtonClick(int col, int row)
{
    MoveRowByButton(col, row);
}

void TfrmCategorySortDlg::WriteSortOrders(const QVector<int>& codesInOrder)
{
    m_context.DataBase->SetCategorySortOrders(codesInOrder);
}
