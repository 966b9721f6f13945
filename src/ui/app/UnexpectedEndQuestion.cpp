// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/UnexpectedEndQuestion.h"

#include "VelorinConfig.h"
#include "core/AppContext.h"
#include "core/formats/DateTimeText.h"
#include "core/tracking/SignOfLife.h"
#include "ui/widgets/ErrorReport.h"

#include <QMessageBox>

void AskAboutUnexpectedEnd(const AppContext& context)
{
    const std::optional<LastSignOfLife> record = FindUnexpectedEnd(*context.DataBase, context.Folders.TempRoot);
    if (!record)
        return;
    const QString lastSeen = DateTimeToText(record->LastSeen);
    const QString text = context
                             .TextOr("MSG_STOPPED_UNEXPECTEDLY",
                                 QStringLiteral("%1 was being timed from %2 when Velorin stopped unexpectedly, last "
                                                "seen at %3. Keep the time until %3?"))
                             .arg(record->TaskName, DateTimeToText(record->StartTime), lastSeen);
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral(VELORIN_VERSION_TEXT), text, QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("unexpectedEndQuestion"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
    if (box.exec() == QMessageBox::Yes && !Guarded([&] { KeepTimeUntilLastSeen(*context.DataBase, *record); }))
        return;
    ForgetUnexpectedEnd(context.Folders.TempRoot);
}
