// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tasks/OrderDlgBase.h"

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "ui/grid/Grid.h"
#include "ui/tasks/ArrowPictures.h"
#include "ui/widgets/DialogParts.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

namespace {

// Provides the common dialog for putting named entries in order, with the captions, keys and
// measures taken from a Design. The constructor builds the grid and buttons, lays them out and
// translates the texts. Showing the dialog fills the order model from m_names; MoveRowByButton
// then changes only the model. Apply passes the codes in their new order to WriteSortOrders and
// closes if that succeeds, while Cancel leaves m_names and the stored order alone.
constexpr int kWidth = 343;
constexpr int kTitleHeight = 34;
constexpr int kGridTop = 48;
constexpr int kGridMargin = 9;
constexpr int kGridHeight = 292;
constexpr int kButtonHeight = 28;

} // namespace

// The names are taken by value and moved into m_names, which serves as the starting order for
// FormShow; moves are made in the model's list.
TOrderDlgBase::TOrderDlgBase(AppContext& context, QVector<NamedCode> names, const Design& design, QWidget* parent)
    : QDialog(parent)
    , m_context(context)
    , m_names(std::move(names))
    , m_design(design)
{
    setObjectName(QLatin1String(design.objectName));
    SetDialogFont(this, 12);
    setWindowTitle(design.caption);
    panTitle = MakeTitleBand(this);
    panTitle->setText(design.caption);

    m_grid = new Grid(this);
    m_grid->setObjectName(QLatin1String(design.gridName));
    m_order = new OrderModel(design.nameHeader, UpArrowPicture(), DownArrowPicture(), this);
    m_grid->setModel(m_order);
    m_grid->setFont(PixelFont(QStringLiteral("Tahoma"), 13));
    m_grid->SetHeaderFont(PixelFont(QStringLiteral("Tahoma"), 11));
    m_grid->SetSelectionColor(Theme::kSelection);
    m_grid->SetSelectedTextColor(Theme::kSelectedOrderText);
    m_grid->SetStretchColumn(OrderModel::Name);
    m_grid->setColumnWidth(OrderModel::Up, Theme::Scaled(46));
    m_grid->setColumnWidth(OrderModel::Down, Theme::Scaled(46));
    // The width is 343 - 2 * 9 = 325, so the grid and its two side margins fill the dialog's
    // design width exactly.
    m_grid->setFixedSize(kWidth - 2 * kGridMargin, kGridHeight);

    btApply = MakeDialogButton(this, "btApply", QStringLiteral("Apply"));
    btApply->setAutoDefault(true);
    btApply->setDefault(true);
    btClose = MakeDialogButton(this, "btClose", QStringLiteral("Cancel"));
    // Lets Enter press Cancel while Cancel has the focus, although Apply is the dialog's default
    // button.
    btClose->setAutoDefault(true);
    connect(btApply, &QPushButton::clicked, this, &TOrderDlgBase::btApplyClick);
    connect(btClose, &QPushButton::clicked, this, &TOrderDlgBase::btCloseClick);
    BuildLayout();
    FormCreate();
}

void TOrderDlgBase::BuildLayout()
{
    const int gridBottom = kGridTop + kGridHeight;
    // Splits the space between grid and buttons around the line, for which 2 is set aside. The
    // grid ends at 48 + 292 = 340, so buttonsTop must be at least 342 to keep the gaps from going
    // negative. With buttonsTop at 361, 19 is left: 9 above the line.
    const int gapAboveLine = (m_design.buttonsTop - gridBottom - 2) / 2;
    // Takes the remainder, so an odd pixel lands below the line: 10 in the case of 19, and the
    // buttons still start at buttonsTop.
    const int gapBelowLine = m_design.buttonsTop - gridBottom - 2 - gapAboveLine;

    auto* gridRow = new QHBoxLayout;
    gridRow->setContentsMargins(kGridMargin, 0, kGridMargin, 0);
    gridRow->addWidget(m_grid);
    auto* lineRow = new QHBoxLayout;
    lineRow->setContentsMargins(kGridMargin, 0, kGridMargin, 0);
    lineRow->addWidget(MakeSeparator(this));
    QHBoxLayout* buttons = MakeButtonRow(btApply, btClose);

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panTitle);
    // Adds 48 - 34 = 14, which puts the grid at kGridTop as long as the title band is kTitleHeight
    // high.
    column->addSpacing(kGridTop - kTitleHeight);
    column->addLayout(gridRow);
    column->addSpacing(gapAboveLine);
    column->addLayout(lineRow);
    column->addSpacing(gapBelowLine);
    column->addLayout(buttons);
    // Takes up the height left below the buttons, which would otherwise be spread over the other
    // rows.
    column->addStretch(1);
    // The larger value wins for width and height separately, so the design size is a minimum: a
    // design height of 400 with a hint of 420 gives 420.
    setFixedSize(QSize(kWidth, m_design.clientHeight).expandedTo(sizeHint()));
}

void TOrderDlgBase::FormCreate()
{
    ApplyLanguage();
}

void TOrderDlgBase::ApplyLanguage()
{
    // Without a translation the design's own captions and the English button texts stay.
    if (!m_context.Translation->Loaded())
        return;
    setWindowTitle(m_context.Text(m_design.captionKey));
    panTitle->setText(m_context.Text(m_design.captionKey));
    m_order->SetHeader(OrderModel::Name, m_context.Text(m_design.nameHeaderKey));
    m_order->SetHeader(OrderModel::Up, m_context.Text("MSG_UP"));
    m_order->SetHeader(OrderModel::Down, m_context.Text("MSG_DOWN"));
    btApply->setText(m_context.Text("MSG_APPLY"));
    btClose->setText(m_context.Text("MSG_CANCEL"));
}

void TOrderDlgBase::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    // A window restored from minimised is shown again by the system; the moves made stay.
    if (!event->spontaneous())
        FormShow();
}

// Starts again from m_names, so moves left over from an earlier showing are dropped.
void TOrderDlgBase::FormShow()
{
    m_order->SetNames(m_names);
}

void TOrderDlgBase::keyPressEvent(QKeyEvent* event)
{
    // QDialog would treat Escape as a reject and lose the moves. Accepting the event here also
    // keeps it from passing on to the parent.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

void TOrderDlgBase::MoveRowByButton(int col, int row)
{
    // The target stays equal to the row when there is nothing to do: Up on row 0, Down on the last
    // row, or a click in the name column. Of five rows, Down on row 3 gives 4, while Down on row 4
    // stays at 4.
    int target = row;
    if (col == OrderModel::Up && row > 0)
        target = row - 1;
    else if (col == OrderModel::Down && row < m_order->rowCount() - 1)
        target = row + 1;
    if (target == row || !m_order->Move(row, target))
        return;
    // The view follows the moved entry to its new row, so it stays visible and selected for the
    // next move.
    m_grid->ScrollToRow(target);
    m_grid->SelectRowOrNone(target);
}

void TOrderDlgBase::btApplyClick()
{
    // The order is carried by the position in this list: the first code belongs to the top row.
    const QVector<int> codes = m_order->CodesInOrder();
    const bool written = Guarded([&] { WriteSortOrders(codes); });
    // If writing fails the dialog stays open with the moves intact, so the user can try again.
    if (written)
        accept();
}

// Nothing needs undoing, since the moves exist only in the model.
void TOrderDlgBase::btCloseClick()
{
    reject();
}
