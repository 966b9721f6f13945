// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/ErrorReport.h"

#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QMessageBox>
#include <QTimer>

QString ErrorBoxText(const QString& message)
{
    // An error without words still says that something failed.
    return message.trimmed().isEmpty() ? QStringLiteral("The command failed for an unknown reason.") : message;
}

void ShowErrorBoxLater(const QString& message)
{
    QTimer::singleShot(0, qApp, [message] { ShowErrorBox(message); });
}

void ShowErrorBox(const QString& message)
{
    QMessageBox box(QMessageBox::Critical, ApplicationTitle(), ErrorBoxText(message), QMessageBox::Ok);
    box.setObjectName(QStringLiteral("errorBox"));
    box.setTextFormat(Qt::PlainText);
    box.exec();
}
