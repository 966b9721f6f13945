// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/AwayQuestionDlg.h"

#include "VelorinConfig.h"
#include "core/AppContext.h"
#include "core/platform/Clock.h"
#include "core/tracking/Durations.h"
#include "ui/widgets/DialogParts.h"
#include "ui/widgets/Logo.h"
#include "ui/widgets/Theme.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Asks what to do with the time the user was away and passes the answer on as a signal. The
// constructor builds the window without a span, so SetQuestion must run before it is shown;
// calling it again replaces the texts in place. A click on a button emits the matching signal and
// does nothing else, which leaves hiding the window to the receiver. Escape ends in the empty
// reject and the close box in closeEvent, so neither counts as an answer.
QPushButton* AnswerButton(QWidget* parent, const char* name)
{
    QPushButton* button = MakeDialogButton(parent, name, QString());
    button->setDefault(false);
    return button;
}

} // namespace

// CustomizeWindowHint turns off the default title bar buttons, and only the title itself is asked
// for again. A window manager may still offer a way to close, which closeEvent refuses.
TfrmAwayQuestion::TfrmAwayQuestion(const AppContext& context, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowStaysOnTopHint | Qt::WindowTitleHint | Qt::CustomizeWindowHint)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmAwayQuestion"));
    SetDialogFont(this, 12);
    setWindowTitle(QStringLiteral(VELORIN_VERSION_TEXT));
    setWindowIcon(VelorinIcon());

    lblAwayText = new QLabel(this);
    lblAwayText->setObjectName(QStringLiteral("lblAwayText"));
    // The text contains the task's name; as plain text, a name such as <b>x</b> is shown literally
    // and not read as markup.
    lblAwayText->setTextFormat(Qt::PlainText);
    lblAwayText->setWordWrap(true);
    lblAwayText->setMinimumWidth(Theme::Scaled(360));
    btKeep = AnswerButton(this, "btKeep");
    btStopAt = AnswerButton(this, "btStopAt");
    btContinue = AnswerButton(this, "btContinue");
    btKeep->setText(TextOr("MSG_AWAY_KEEP", QStringLiteral("&Keep")));
    btContinue->setText(TextOr("MSG_AWAY_CONTINUE", QStringLiteral("&Continue without it")));
    connect(btKeep, &QPushButton::clicked, this, &TfrmAwayQuestion::KeepClicked);
    connect(btStopAt, &QPushButton::clicked, this, &TfrmAwayQuestion::StopAtClicked);
    connect(btContinue, &QPushButton::clicked, this, &TfrmAwayQuestion::ContinueClicked);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(btContinue);
    buttons->addWidget(btStopAt);
    buttons->addWidget(btKeep);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(Theme::Scaled(18), Theme::Scaled(16), Theme::Scaled(18), Theme::Scaled(14));
    layout->setSpacing(Theme::Scaled(16));
    layout->addWidget(lblAwayText);
    layout->addLayout(buttons);
    // The layout keeps the window at its size hint, so it follows a longer question or button
    // text, and the user cannot resize it.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // A stray Enter or Space lands on the dialog itself, which answers nothing.
    setFocusPolicy(Qt::StrongFocus);
}

void TfrmAwayQuestion::SetQuestion(const AwayQuestion& question)
{
    // Read once for both ends, so that a midnight between two readings cannot give one end a date
    // and the other none.
    const QDate today = Clock::Now().date();
    const QString from = AwayMomentText(question.From, question, today);
    // The line ends are changed before the values go in, so the task's name is left as it is. One
    // arg call with all four values fills the places in a single pass: a task named "%1" is not
    // replaced in turn.
    lblAwayText->setText(TextOr("MSG_AWAY_QUESTION",
        QStringLiteral("You were away from %1 to %2 (%3) while timing [%4].\r\n\r\nWas that time work?"))
                             .replace(QStringLiteral("\r\n"), QStringLiteral("\n"))
                             .arg(from, AwayMomentText(question.To, question, today), DurationText(question.LengthMs()),
                                 question.TaskName));
    btStopAt->setText(TextOr("MSG_AWAY_STOP_AT", QStringLiteral("&Stop at %1")).arg(from));
}

void TfrmAwayQuestion::closeEvent(QCloseEvent* event)
{
    // Closed by its answers only (they hide it); the window manager's close box asks again.
    event->ignore();
}

QString TfrmAwayQuestion::TextOr(const char* key, const QString& builtIn) const
{
    return m_context.TextOr(key, builtIn);
}

QString AwayMomentText(const QDateTime& moment, const AwayQuestion& question, const QDate& today)
{
    const QString time = moment.toString(QStringLiteral("HH:mm"));
    // The whole span decides, not this moment alone: for 23:50 yesterday to 00:10 today, both ends
    // get their date, although the second lies within today.
    if (question.From.date() == today && question.To.date() == today)
        return time;
    return QLocale().toString(moment.date(), QLocale::ShortFormat) + QLatin1Char(' ') + time;
}
