// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// "Export to Excel": the span's time entries written to a CSV file that the user names.
#include "ui/overview/uTaskChart.h"

#include "core/AppContext.h"
#include "core/formats/ExportCsv.h"
#include "core/formats/ExportFile.h"
#include "core/platform/FileError.h"
#include "core/settings/SetupFile.h"
#include "core/store/uDataBase.h"
#include "ui/widgets/ErrorReport.h"

#include <QDateEdit>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {

const QString kExportFolderKey = QStringLiteral("ExportFolder");

} // namespace

QString TfrmTaskChart::ExportFolder() const
{
    const QString iniPath = SetupFilePath(m_context.Folders.SetupRoot);
    return ExportStartFolder(ReadSetupValue(iniPath, kExportFolderKey).value_or(QString()));
}

void TfrmTaskChart::RememberExportFolder(const QString& exportedFile)
{
    const QString folder = QFileInfo(exportedFile).absolutePath();
    if (folder.contains(QLatin1Char('\n')) || folder.contains(QLatin1Char('\r')))
        return; // a line break cannot be kept in setup.ini
    try {
        WriteSetupValue(SetupFilePath(m_context.Folders.SetupRoot), kExportFolderKey, folder);
    } catch (const FileError&) {
        // A comfort only: the export itself is done, and the next dialog opens in the documents folder.
    }
}

// The platform's own dialog where it has one (the desktop portal's, GTK's, Plasma's); Qt's otherwise.
QString TfrmTaskChart::AskExportFileName()
{
    QFileDialog dialog(this);
    dialog.setObjectName(QStringLiteral("dlgExportFile"));
    dialog.setDirectory(ExportFolder());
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
            m_context.TextOr("MSG_PROJECT_NAME", QStringLiteral("Project Name")),
            m_context.TextOr("MSG_NOTE", QStringLiteral("Note")) };
        const QVector<ExportRow> rows = m_context.DataBase->ExportRows(dpDate1->date(), dpDate2->date());
        SaveExportFile(path, ExportCsvBytes(rows, header, ExportTimeFormFor(m_context.LanguageCode)));
        RememberExportFolder(path);
    } catch (const FileError& error) {
        ShowErrorBox(failed + QString::fromStdString(error.what()));
    } catch (const std::exception& error) {
        ShowErrorBox(
            failed + QDir::toNativeSeparators(path) + QLatin1Char('\n') + QString::fromStdString(error.what()));
    }
}
