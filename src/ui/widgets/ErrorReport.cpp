// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/ErrorReport.h"

#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>

void ShowErrorBox(const QString& message)
{
    // An error without words still says that something failed.
    const QString text
        = message.trimmed().isEmpty() ? QStringLiteral("The command failed for an unknown reason.") : message;
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), text, QMessageBox::Ok);
    box.setObjectName(QStringLiteral("errorBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
