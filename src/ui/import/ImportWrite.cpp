// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/import/ImportWrite.h"

#include "core/AppContext.h"
#include "core/import/ImportPlan.h"
#include "ui/widgets/MessageBoxes.h"

#include <QCoreApplication>
#include <QProgressDialog>

namespace {

constexpr int kShowAfterMs = 500;

} // namespace

bool WriteImportWithProgress(const AppContext& context, const ImportPlan& plan, QWidget* parent)
{
    const qsizetype total = plan.batch.entries.size();
    QProgressDialog progress(parent);
    progress.setObjectName(QStringLiteral("dlgImportProgress"));
    progress.setWindowTitle(ApplicationTitle());
    // Nothing else may write while the import's transaction is open: a stop written inside it would
    // be taken back with a cancelled import. So the stopwatch and the tray menu wait behind the
    // box, and calls over the session bus (read through socket notifiers) wait until the write ends.
    progress.setWindowModality(Qt::ApplicationModal);
    progress.setLabelText(
        context.TextOr("MSG_IMPORT_WRITING", QStringLiteral("Importing %1 time entries...")).arg(total));
    progress.setCancelButtonText(context.TextOr("MSG_CANCEL", QStringLiteral("Cancel")));
    progress.setMinimumDuration(kShowAfterMs);
    progress.setRange(0, int(total));
    progress.setValue(0);

    bool stopped = false;
    ApplyImportPlan(*context.DataBase, plan, [&](qsizetype written) {
        progress.setValue(int(written));
        // The Cancel button is pressed while the write runs.
        QCoreApplication::processEvents(QEventLoop::ExcludeSocketNotifiers);
        // Told once more after the commit: a Cancel then comes too late to stop anything.
        stopped = progress.wasCanceled() && written < total;
        return !stopped;
    });
    return !stopped;
}
