// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/UnexpectedEndQuestion.h"

#include "VelorinConfig.h"
#include "core/AppContext.h"
#include "core/formats/DateTimeText.h"
#include "core/tracking/SignOfLife.h"
#include "ui/widgets/ErrorReport.h"

#include <QMessageBox>
#include <QPushButton>

namespace {

// Both texts are filled by one arg() call with several values, which replaces the places in a
// single pass: a task name that itself contains "%2" stays as typed, and a place used twice, like
// %3, is filled twice.
QString Question(const AppContext& context, const LastSignOfLife& record)
{
    const QString text = context
                             .TextOr("MSG_STOPPED_UNEXPECTEDLY",
                                 QStringLiteral("%1 was being timed from %2 when Velorin stopped unexpectedly, last "
                                                "seen at %3. Keep the time until %3?"))
                             .arg(record.TaskName, DateTimeToText(record.StartTime), DateTimeToText(record.LastSeen));
    if (!record.AwayFrom.isValid())
        return text;
    return context
        .TextOr("MSG_STOPPED_UNEXPECTEDLY_AWAY",
            QStringLiteral("%1 was being timed from %2 when Velorin stopped unexpectedly, last seen at %3. You had "
                           "been away since %4."))
        .arg(record.TaskName, DateTimeToText(record.StartTime), DateTimeToText(record.LastSeen),
            DateTimeToText(record.AwayFrom));
}

// Timed from 9:00, away since 10:00, last seen at 10:30: KeepAll stores the time until 10:30, both
// LeaveOut answers until 10:00. Those two differ only in whether the task is handed back to the
// caller. Nothing comes from the yes/no question alone.
enum class Answer { KeepAll, LeaveOut, LeaveOutAndContinue, Nothing };

Answer AskYesNo(QMessageBox& box)
{
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setDefaultButton(QMessageBox::No);
    // Escape or closing the box counts as No, so no time is stored without a deliberate Yes.
    box.setEscapeButton(QMessageBox::No);
    return box.exec() == QMessageBox::Yes ? Answer::KeepAll : Answer::Nothing;
}

// The away question's three answers; Escape leaves the time away out, as the safe one.
Answer AskAboutAway(QMessageBox& box, const AppContext& context, const LastSignOfLife& record)
{
    QPushButton* keep = box.addButton(context.TextOr("MSG_AWAY_KEEP", QStringLiteral("&Keep")), QMessageBox::YesRole);
    keep->setObjectName(QStringLiteral("btKeep"));
    QPushButton* stop = box.addButton(
        context.TextOr("MSG_AWAY_STOP_AT", QStringLiteral("&Stop at %1")).arg(DateTimeToText(record.AwayFrom)),
        QMessageBox::NoRole);
    stop->setObjectName(QStringLiteral("btStopAt"));
    QPushButton* again = box.addButton(
        context.TextOr("MSG_AWAY_CONTINUE", QStringLiteral("&Continue without it")), QMessageBox::AcceptRole);
    again->setObjectName(QStringLiteral("btContinue"));
    box.setDefaultButton(stop);
    box.setEscapeButton(stop);
    box.exec();
    // With buttons of its own, the box's exec() result does not tell which was chosen, so the
    // clicked button is compared. Whatever is neither keep nor again ends as LeaveOut.
    if (box.clickedButton() == keep)
        return Answer::KeepAll;
    return box.clickedButton() == again ? Answer::LeaveOutAndContinue : Answer::LeaveOut;
}

} // namespace

std::optional<TaskToTime> AskAboutUnexpectedEnd(const AppContext& context)
{
    const std::optional<LastSignOfLife> record = FindUnexpectedEnd(*context.DataBase, context.Folders.TempRoot);
    if (!record)
        return std::nullopt;
    QMessageBox box(QMessageBox::Warning, QStringLiteral(VELORIN_VERSION_TEXT), Question(context, *record));
    box.setObjectName(QStringLiteral("unexpectedEndQuestion"));
    // The text holds a task name the user typed; as plain text, markup in it is shown and not
    // interpreted.
    box.setTextFormat(Qt::PlainText);
    const Answer answer = record->AwayFrom.isValid() ? AskAboutAway(box, context, *record) : AskYesNo(box);
    // Stays true for Nothing, where there is nothing to store, so a No also goes on to forget the
    // record.
    bool stored = true;
    if (answer == Answer::KeepAll)
        stored = Guarded([&] { KeepTimeUntilLastSeen(*context.DataBase, *record); });
    else if (answer != Answer::Nothing)
        stored = Guarded([&] { KeepTimeUntilAway(*context.DataBase, *record); });
    // Leaves before the record is forgotten, so that the next start finds it and asks again. The
    // task is not handed back either, even if the user chose to continue.
    if (!stored)
        return std::nullopt;
    ForgetUnexpectedEnd(context.Folders.TempRoot);
    if (answer != Answer::LeaveOutAndContinue)
        return std::nullopt;
    // Only names the task to time; the time until AwayFrom is already stored by now.
    return TaskToTime{ record->TaskCode, record->CategoryCode, record->TaskName };
}
