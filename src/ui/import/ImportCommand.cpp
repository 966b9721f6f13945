// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/import/ImportCommand.h"

#include "core/AppContext.h"
#include "core/platform/Clock.h"
#include "core/platform/FileError.h"
#include "core/settings/SetupFile.h"
#include "ui/import/ImportTexts.h"
#include "ui/import/uImportDlg.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QPushButton>
#include <QStandardPaths>

#include <optional>

namespace {

const QString kImportFolderKey = QStringLiteral("ImportFolder");

QString StartFolder(const AppContext& context)
{
    const QString last = ReadSetupValue(SetupFilePath(context.Folders.SetupRoot), kImportFolderKey).value_or(QString());
    if (!last.isEmpty() && QFileInfo(last).isDir())
        return last;
    return QStandardPaths::writableLocation(QStandardPaths::HomeLocation);
}

void RememberFolder(const AppContext& context, const QString& chosen)
{
    const QString folder = QFileInfo(chosen).absolutePath();
    if (folder.contains(QLatin1Char('\n')) || folder.contains(QLatin1Char('\r')))
        return; // a line break cannot be kept in setup.ini
    try {
        WriteSetupValue(SetupFilePath(context.Folders.SetupRoot), kImportFolderKey, folder);
    } catch (const FileError&) {
        // A comfort only: the next dialog opens in the home folder.
    }
}

// Qt's own dialog: the platform's cannot take a file and a folder in one. Timewarrior keeps its
// data in a folder of monthly files, so a button takes the folder being shown (or the one
// selected) as it is.
QString AskImportPath(const AppContext& context, QWidget* parent)
{
    QFileDialog dialog(parent, context.TextOr("MSG_IMPORT_CHOOSE", QStringLiteral("Import time entries")));
    dialog.setObjectName(QStringLiteral("dlgImportFile"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setDirectory(StartFolder(context));
    dialog.setSizeGripEnabled(true);

    QString folder;
    auto* useFolder
        = new QPushButton(context.TextOr("MSG_IMPORT_USE_FOLDER", QStringLiteral("Use This Folder")), &dialog);
    useFolder->setObjectName(QStringLiteral("btImportFolder"));
    QObject::connect(useFolder, &QPushButton::clicked, &dialog, [&dialog, &folder] {
        const QString selected = dialog.selectedFiles().value(0);
        folder = QFileInfo(selected).isDir() ? selected : dialog.directory().absolutePath();
        static_cast<QDialog&>(dialog).done(QDialog::Accepted);
    });
    if (auto* buttons = dialog.findChild<QDialogButtonBox*>())
        buttons->addButton(useFolder, QDialogButtonBox::ActionRole);

    if (dialog.exec() != QDialog::Accepted)
        return {};
    return folder.isEmpty() ? dialog.selectedFiles().value(0) : folder;
}

// Reading a large file and planning it takes a moment.
class BusyCursor {
public:
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { QApplication::restoreOverrideCursor(); }
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;
};

struct ReadFile {
    ImportFormat format;
    ImportSource source;
    ImportPlan plan;
};

// Empty with the reason in failure when the file cannot be imported.
std::optional<ReadFile> ReadAndPlan(const AppContext& context, const QString& path, QString& failure)
{
    BusyCursor busy;
    try {
        const ImportFormat format = RecogniseImportFormat(path);
        ImportSource source = ReadImportFile(path);
        ImportPlan plan = MakeImportPlan(*context.DataBase, source, Clock::Now());
        return ReadFile{ format, std::move(source), std::move(plan) };
    } catch (const ImportError& error) {
        failure = ImportErrorReason(context, error);
    } catch (const std::exception& error) {
        failure = QString::fromStdString(error.what());
    }
    return std::nullopt;
}

} // namespace

void RunImport(const AppContext& context, QWidget* parent)
{
    const QString path = AskImportPath(context, parent);
    if (path.isEmpty())
        return;
    RememberFolder(context, path);
    ImportPath(context, path, parent);
}

void ImportPath(const AppContext& context, const QString& path, QWidget* parent)
{
    QString failure;
    std::optional<ReadFile> read = ReadAndPlan(context, path, failure);
    if (!read) {
        ShowErrorBox(ImportFailedText(context, path, failure));
        return;
    }
    TfrmImportDlg preview(context, path, read->format, std::move(read->source), std::move(read->plan), parent);
    if (preview.exec() == QDialog::Accepted)
        ShowInformation(parent, preview.Summary());
}
