// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/uTaskChart.h"

#include "core/AppContext.h"
#include "core/platform/Clock.h"
#include "core/store/uDataBase.h"
#include "ui/overview/DayChart.h"
#include "ui/overview/OverviewTexts.h"
#include "ui/overview/PieChart.h"
#include "ui/widgets/ErrorReport.h"

#include <QComboBox>
#include <QDateEdit>
#include <QPushButton>
#include <QToolButton>

namespace {

// Runs the overview's searches and feeds its two charts. A search asks the database for the time
// per task in the chosen span, fills the pie and the task list from the same result, and then
// refreshes the totals page. Picking a task, by its slice or from the list, ends in
// ShowTaskHistory, which loads that task's days. The pie and the list share one numbering, so a
// slice's index is also a list index.
constexpr int kPieZoomStep = 5;
constexpr int kDayZoomIn = 115;
constexpr int kDayZoomOut = 85;

} // namespace

TfrmTaskChart::TfrmTaskChart(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskChart"));
    BuildLayout();
    ConnectHandlers();
}

// Needs the widgets to exist, so BuildLayout runs first: a connect from a null pointer only logs a
// warning and leaves the button dead.
void TfrmTaskChart::ConnectHandlers()
{
    connect(btSearch, &QPushButton::clicked, this, &TfrmTaskChart::btSearchClick);
    connect(btSearchTaskName, &QPushButton::clicked, this, &TfrmTaskChart::btSearchTaskNameClick);
    connect(btExportExcel, &QPushButton::clicked, this, &TfrmTaskChart::btExportExcelClick);
    connect(chartTaskList, &PieChart::sliceClicked, this, &TfrmTaskChart::chartTaskListClickSeries);
    connect(btZoomIn1, &QToolButton::clicked, this, &TfrmTaskChart::btZoomIn1Click);
    connect(btZoomOut1, &QToolButton::clicked, this, &TfrmTaskChart::btZoomOut1Click);
    connect(btZoomIn2, &QToolButton::clicked, this, &TfrmTaskChart::btZoomIn2Click);
    connect(btZoomOut2, &QToolButton::clicked, this, &TfrmTaskChart::btZoomOut2Click);
}

void TfrmTaskChart::InitOverview()
{
    ApplyLanguage();
    // Both ends of the span come from a single reading of the clock, so they cannot straddle
    // midnight.
    const DaySpan span = DefaultSpan(Clock::Now().date());
    dpDate1->setDate(span.first);
    dpDate2->setDate(span.last);
}

void TfrmTaskChart::btSearchClick()
{
    const bool searched = Guarded([this] {
        // Queried before anything is cleared: if this throws, the former list and pie stay in
        // place.
        const QVector<TaskTotal> totals = m_context.DataBase->TaskTotals(dpDate1->date(), dpDate2->date());
        QVector<PieSlice> slices;
        cbTaskName->clear();
        for (const TaskTotal& total : totals) {
            // One slice and one list item are added per total, in the same order; the third total
            // is slice 2 and item 2. Skipping or sorting entries in only one of them would make a
            // click on the pie open the wrong task.
            slices.append({ SliceLabel(total.taskName, total.durationMs), total.durationMs });
            // The code travels as item data, so tasks with the same name stay distinct and the
            // shown text can be shortened to one line.
            cbTaskName->addItem(OneLine(total.taskName), total.taskCode);
        }
        chartTaskList->SetSlices(slices);
        if (cbTaskName->count() > 0)
            cbTaskName->setCurrentIndex(0);
        else
            ClearTaskHistory();
    });
    // After a failed search the totals page is left alone.
    if (searched)
        ShowTotals();
}

// Drops the task name from the title along with the days, so that no former task seems to be
// charted.
void TfrmTaskChart::ClearTaskHistory()
{
    chartTaskLog->Clear();
    chartTaskLog->SetTitle(m_context.TextOr("MSG_TASK_HISTORY", QStringLiteral("Task History")));
}

void TfrmTaskChart::ShowTaskHistory(int index)
{
    // Also catches -1, which a combo box gives when nothing is selected.
    if (index < 0 || index >= cbTaskName->count())
        return;
    Guarded([this, index] {
        // Brings the list in line when the call came from a click on the pie.
        cbTaskName->setCurrentIndex(index);
        chartTaskLog->SetTitle(m_context.TextOr("MSG_TASK_HISTORY", QStringLiteral("Task History"))
            + QStringLiteral(" [") + cbTaskName->itemText(index) + QLatin1Char(']'));
        const int taskCode = cbTaskName->itemData(index).toInt();
        chartTaskLog->SetDays(m_context.DataBase->TaskDayTotals(taskCode, dpDate1->date(), dpDate2->date()));
    });
}

void TfrmTaskChart::btSearchTaskNameClick()
{
    if (cbTaskName->count() > 0)
        ShowTaskHistory(cbTaskName->currentIndex());
}

void TfrmTaskChart::chartTaskListClickSeries(int sliceIndex)
{
    ShowTaskHistory(sliceIndex);
}

void TfrmTaskChart::btZoomIn1Click()
{
    // Steps from the chart's present zoom, so 100 would become 105; no limit is applied here.
    chartTaskList->SetZoom(chartTaskList->Zoom() + kPieZoomStep);
}

void TfrmTaskChart::btZoomOut1Click()
{
    chartTaskList->SetZoom(chartTaskList->Zoom() - kPieZoomStep);
}

void TfrmTaskChart::btZoomIn2Click()
{
    // Unlike the pie's step, this constant is handed over without reading the present zoom.
    chartTaskLog->Zoom(kDayZoomIn);
}

void TfrmTaskChart::btZoomOut2Click()
{
    chartTaskLog->Zoom(kDayZoomOut);
}
