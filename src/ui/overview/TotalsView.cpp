// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/TotalsView.h"

#include "ui/models/TotalsModel.h"
#include "ui/widgets/Theme.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTreeView>

namespace {

// Builds the totals page: a bar with the period choice and two buttons above a tree that shows the
// model's table. The constructor makes the model, the tree and the bar, and then forwards the
// combo box's index changes as periodChanged. The owner answers by reading Period, filling the
// table through Model and calling ShowTable, which opens and fits the tree. SetCaptions swaps the
// English texts for translated ones without touching the chosen period.
template <class Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

} // namespace

TotalsView::TotalsView(QWidget* parent)
    : QWidget(parent)
    , m_model(new TotalsModel(this))
{
    setObjectName(QStringLiteral("panTotals"));
    gridTotals = Named(new QTreeView(this), "gridTotals");
    gridTotals->setModel(m_model);
    // Lets the tree take one row's height for all of them instead of measuring each, so a row with
    // taller content would be cut off.
    gridTotals->setUniformRowHeights(true);
    gridTotals->setAlternatingRowColors(true);
    gridTotals->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A stretched last section would take up the spare width and override the width that ShowTable
    // gives the last column.
    gridTotals->header()->setStretchLastSection(false);
    gridTotals->header()->setDefaultAlignment(Qt::AlignCenter);
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(BuildBar());
    column->addWidget(gridTotals, 1);
    // Has to follow BuildBar, which creates the combo box. Connecting this late also means that
    // choosing the starting period there sends no periodChanged.
    connect(cbTotalsPeriod, &QComboBox::currentIndexChanged, this, &TotalsView::periodChanged);
}

QWidget* TotalsView::BuildBar()
{
    auto* bar = Named(new QWidget(this), "panTotalsBar");
    bar->setAttribute(Qt::WA_StyledBackground);
    bar->setFixedHeight(Theme::LineHeight(font(), 26));
    auto* row = new QHBoxLayout(bar);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    lblTotalsPeriod = Named(new QLabel(QStringLiteral("Period"), bar), "lblTotalsPeriod");
    lblTotalsPeriod->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lblTotalsPeriod->setMinimumWidth(Theme::Scaled(64));
    cbTotalsPeriod = Named(new QComboBox(bar), "cbTotalsPeriod");
    cbTotalsPeriod->addItem(QStringLiteral("Days"), int(TotalsPeriod::Day));
    cbTotalsPeriod->addItem(QStringLiteral("Weeks"), int(TotalsPeriod::Week));
    cbTotalsPeriod->addItem(QStringLiteral("Months"), int(TotalsPeriod::Month));
    // The first item added became current by itself; this makes Weeks the starting period.
    cbTotalsPeriod->setCurrentIndex(1);
    cbTotalsPeriod->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    lblTotalsPeriod->setBuddy(cbTotalsPeriod);
    btTotalsExport = Named(new QPushButton(QStringLiteral("Export to Excel"), bar), "btTotalsExport");
    btTotalsCopy = Named(new QPushButton(QStringLiteral("Copy"), bar), "btTotalsCopy");
    // The list type is spelled out because the four pointers have different types and nothing
    // could be deduced from them.
    for (QWidget* control :
        std::initializer_list<QWidget*>{ lblTotalsPeriod, cbTotalsPeriod, btTotalsExport, btTotalsCopy })
        row->addWidget(control);
    row->addStretch(1);
    return bar;
}

// Reads the value stored with the item, not its position or text, so translated names do not
// matter. With no current item the data would read as 0.
TotalsPeriod TotalsView::Period() const
{
    return TotalsPeriod(cbTotalsPeriod->currentData().toInt());
}

void TotalsView::ShowTable()
{
    // Comes before the fitting, because rows under a closed project are not measured.
    gridTotals->expandAll();
    const int gap = Theme::Scaled(12); // keeps neighbouring durations apart
    for (int col = 0; col < m_model->columnCount(); ++col) {
        gridTotals->resizeColumnToContents(col);
        // Each call fits the column afresh before adding the gap, so the gap does not pile up: a
        // column fitted to 80 with a gap of 12 is 92 wide after every call.
        gridTotals->setColumnWidth(col, gridTotals->columnWidth(col) + gap);
    }
}

void TotalsView::SetCaptions(
    const QString& period, const QStringList& periodNames, const QString& exportCaption, const QString& copyCaption)
{
    lblTotalsPeriod->setText(period);
    // Stops at the shorter of the two lists: with two names the third period keeps its text, and
    // surplus names are ignored. The item data and the current index stay as they are.
    for (int i = 0; i < periodNames.size() && i < cbTotalsPeriod->count(); ++i)
        cbTotalsPeriod->setItemText(i, periodNames[i]);
    btTotalsExport->setText(exportCaption);
    btTotalsCopy->setText(copyCaption);
}
