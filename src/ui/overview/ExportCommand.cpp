// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Export to Excel": the span's time entries written to a CSV file that the user names.
#include "ui/overview/uTaskChart.h"

#include "core/AppContext.h"
#include "core/formats/ExportCsv.h"
#include "core/formats/ExportFile.h"
#include "core/platform/FileError.h"
#include "core/store/uDataBase.h"
#include "ui/widgets/ErrorReport.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>

QString TfrmTaskChart::AskExportFileName()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgExportFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilter(QStringLiteral("Excel CSV File(*.csv)"));
    dialog.setDefaultSuffix(QStringLiteral("csv"));
    dialog.setSizeGripEnabled(true);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedFiles().value(0);
}

void TfrmTaskChart::btExportExcelClick()
{
    const QString path = AskExportFileName();
    if (path.isEmpty())
        return;
    const QString failed = m_context.TextOr("MSG_EXPORT_FAILED", QStringLiteral("The time entries were not exported."))
        + QStringLiteral("\n\n");
    try {
        // The whole text is made before the file is touched: a failing query leaves no file behind.
        const QStringList header{ m_context.TextOr("MSG_TASK_NAME", QStringLiteral("Task Name")),
            m_context.TextOr("MSG_START_TIME", QStringLiteral("Start")),
            m_context.TextOr("MSG_END_TIME", QStringLiteral("End")),
            m_context.TextOr("MSG_DURATION_TIME", QStringLiteral("Duration")),
            m_context.TextOr("MSG_PROJECT_NAME", QStringLiteral("Project Name")) };
        const QVector<ExportRow> rows = m_context.DataBase->ExportRows(dpDate1->date(), dpDate2->date());
        SaveExportFile(path, ExportCsvBytes(rows, header, ExportTimeFormFor(m_context.LanguageCode)));
    } catch (const FileError& error) {
        ShowErrorBox(failed + QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        ShowErrorBox(
            failed + QDir::toNativeSeparators(path) + QLatin1Char('\n') + QString::fromStdString(error.what()));
    }
}
