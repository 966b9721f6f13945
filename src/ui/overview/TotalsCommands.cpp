// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's "Totals" page: filled from the span's fields, exported to a CSV file that the user
// names, and copied to the clipboard. Both write what the page shows.
#include "ui/overview/uTaskChart.h"

#include "core/AppContext.h"
#include "core/formats/ExportFile.h"
#include "core/platform/FileError.h"
#include "core/store/uDataBase.h"
#include "core/totals/TotalsText.h"
#include "ui/models/TotalsModel.h"
#include "ui/overview/TotalsView.h"
#include "ui/widgets/ErrorReport.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QGuiApplication>
#include <QPushButton>
#include <QTabWidget>

namespace {

// Sets up the overview's tabs and runs the totals page: filling, copying and exporting. ShowTotals
// reads the span and the period, queries the database and puts the result into the page's model;
// copy and export take the table from that model and do not query again, so a date changed since
// the last filling does not alter what they write. BuildViews has to run first, as it makes the
// tabs and the page that the others use.
TotalsCaptions Captions(const AppContext& context)
{
    return { context.TextOr("MSG_PROJECT_NAME", QStringLiteral("Project Name")),
        context.TextOr("MSG_TASK_NAME", QStringLiteral("Task Name")),
        context.TextOr("MSG_TOTAL", QStringLiteral("Total")) };
}

} // namespace

QWidget* TfrmTaskChart::BuildViews(QWidget* charts)
{
    tabOverview = new QTabWidget(this);
    tabOverview->setObjectName(QStringLiteral("tabOverview"));
    tabOverview->setDocumentMode(true);
    panTotals = new TotalsView(tabOverview);
    // The order fixes the tab numbers: ApplyTotalsLanguage names the charts as tab 0 and the
    // totals as tab 1.
    tabOverview->addTab(charts, QStringLiteral("Charts"));
    tabOverview->addTab(panTotals, QStringLiteral("Totals"));
    connect(panTotals, &TotalsView::periodChanged, this, &TfrmTaskChart::ShowTotals);
    connect(panTotals->btTotalsExport, &QPushButton::clicked, this, &TfrmTaskChart::btTotalsExportClick);
    connect(panTotals->btTotalsCopy, &QPushButton::clicked, this, &TfrmTaskChart::btTotalsCopyClick);
    // Only now, when both the tabs and the page exist.
    ApplyTotalsLanguage();
    return tabOverview;
}

void TfrmTaskChart::ApplyTotalsLanguage()
{
    tabOverview->setTabText(0, m_context.TextOr("MSG_OVERVIEW_CHARTS", QStringLiteral("Charts")));
    tabOverview->setTabText(1, m_context.TextOr("MSG_OVERVIEW_TOTALS", QStringLiteral("Totals")));
    panTotals->SetCaptions(m_context.TextOr("MSG_TOTALS_PERIOD", QStringLiteral("Period")),
        { m_context.TextOr("MSG_TOTALS_DAYS", QStringLiteral("Days")),
            m_context.TextOr("MSG_TOTALS_WEEKS", QStringLiteral("Weeks")),
            m_context.TextOr("MSG_TOTALS_MONTHS", QStringLiteral("Months")) },
        m_context.TextOr("MSG_EXPORT_EXCEL", QStringLiteral("Export to Excel")),
        m_context.TextOr("MSG_TOTALS_COPY", QStringLiteral("Copy")));
    panTotals->Model().SetCaptions(m_context.TextOr("MSG_TOTALS_NAME", QStringLiteral("Project / Task")),
        m_context.TextOr("MSG_TOTAL", QStringLiteral("Total")));
}

void TfrmTaskChart::ShowTotals()
{
    Guarded([this] {
        // The dates and the period are read once, so the query and the table built from it cover
        // the same span.
        const QDate first = dpDate1->date(), last = dpDate2->date();
        const TotalsPeriod period = panTotals->Period();
        panTotals->Model().SetTable(
            BuildTotalsTable(m_context.DataBase->PeriodTotals(first, last, period), first, last, period));
        // After SetTable, so that the view shows the new table.
        panTotals->ShowTable();
    });
}

void TfrmTaskChart::btTotalsCopyClick()
{
    QGuiApplication::clipboard()->setText(TotalsTabText(panTotals->Model().Table(), Captions(m_context)));
}

void TfrmTaskChart::btTotalsExportClick()
{
    const QString path = AskExportFileName();
    // An empty path means that the dialog was cancelled; nothing is written or reported.
    if (path.isEmpty())
        return;
    try {
        // The bytes are complete before SaveExportFile is entered, so a failure in making them
        // leaves the file untouched.
        SaveExportFile(path, TotalsCsvBytes(panTotals->Model().Table(), Captions(m_context)));
        // Reached only after a successful save. It swallows its own FileError, so a folder that
        // cannot be remembered does not show up as a failed export.
        RememberExportFolder(path);
    } catch (const FileError& error) {
        ShowErrorBox(m_context.TextOr("MSG_TOTALS_EXPORT_FAILED", QStringLiteral("The totals were not exported."))
            + QStringLiteral("\n\n") + QString::fromStdString(error.what()));
    }
}
