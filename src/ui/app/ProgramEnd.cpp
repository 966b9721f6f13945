// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/ProgramEnd.h"

#include "VelorinConfig.h"
#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "core/tracking/SignOfLife.h"
#include "core/tracking/TimingSession.h"

#include <QMessageBox>

namespace {

// Asks the questions that stand between the user and the program's end. StopTimingForShutdown
// calls TimingSession::Stop until it succeeds, and turns to AskTimeNotSaved after each pair of
// failed tries; the answer decides whether it tries again, gives the time up or keeps the program
// running. AskToEndProgram is a separate yes-or-no question and stops nothing itself.
QMessageBox::StandardButton AskTimeNotSaved(
    const AppContext& context, const QString& taskName, const QString& reason, bool canStay)
{
    const QString text = context.TextOr("MSG_TIME_NOT_SAVED",
        QStringLiteral("The time of %1 cannot be saved:\n%2\n\nRetry, or discard it and quit? "
                       "Velorin will offer to keep the time at the next start."));
    QMessageBox::StandardButtons buttons = QMessageBox::Retry | QMessageBox::Discard;
    if (canStay)
        buttons |= QMessageBox::Cancel;
    // Both values go in with one arg call, so a "%2" inside a task's name is not taken for a
    // placeholder.
    QMessageBox box(QMessageBox::Critical, QStringLiteral(VELORIN_VERSION_TEXT), text.arg(taskName, reason), buttons);
    box.setObjectName(QStringLiteral("timeNotSaved"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::Retry);
    // Escape, or closing the box, must not lose the time: it cancels where that is offered and
    // otherwise tries again.
    box.setEscapeButton(canStay ? QMessageBox::Cancel : QMessageBox::Retry);
    return QMessageBox::StandardButton(box.exec());
}

} // namespace

bool AskToEndProgram(const TTranslationList& translation)
{
    QMessageBox box(QMessageBox::Warning, translation.Lookup(QStringLiteral("MSG_CLOSE_CONFIRM_WINDOW")),
        translation.Lookup(QStringLiteral("MSG_TERMINATE_APPLICATION")), QMessageBox::Yes | QMessageBox::No);
    box.setObjectName(QStringLiteral("closeQuestion"));
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(QMessageBox::No);
    // Closing the box counts as No, so only a deliberate Yes ends the program.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}

bool StopTimingForShutdown(TimingSession& timing, SignOfLife& signOfLife, const AppContext& context, bool canStay)
{
    for (;;) {
        // Declared outside the tries, so the box shows the reason of the last one.
        QString reason;
        // A lock held by another program may be gone a moment later: one more try before asking.
        for (int attempt = 0; attempt < 2; ++attempt) {
            try {
                timing.Stop();
                return true;
            } catch (const std::exception& error) {
                reason = QString::fromUtf8(error.what());
            }
        }
        const QMessageBox::StandardButton answer
            = AskTimeNotSaved(context, timing.RunningTask().TaskName, reason, canStay);
        if (answer == QMessageBox::Discard) {
            // The entry keeps its start as its end; the next start offers the time up to now.
            signOfLife.WriteNow();
            return true;
        }
        // Retry goes round the loop for two new tries. Without canStay the box has no Cancel, so
        // the loop ends by a stop or a discard.
        if (answer != QMessageBox::Retry)
            return false;
    }
}
