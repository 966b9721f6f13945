// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/AwayTime.h"

#include "core/AppContext.h"
#include "core/platform/IdleTime.h"
#include "core/platform/LogindWatch.h"
#include "core/platform/ScreenSaverWatch.h"
#include "core/settings/SetupFile.h"
#include "ui/tracking/AwayQuestionDlg.h"
#include "ui/widgets/ErrorReport.h"

#include <QGuiApplication>
#include <QPushButton>

AwayTime::AwayTime(
    TimingSession& timing, AppContext& context, IdleSource::Reader idleReader, const Buses& buses, QObject* parent)
    : QObject(parent)
    , m_context(context)
    , m_watch(timing)
{
    m_watch.AddSource(m_suspend, AwayWatch::Kind::SuspendOrLock);
    m_watch.AddSource(m_lock, AwayWatch::Kind::SuspendOrLock);
    m_watch.AddSource(m_screenSaver, AwayWatch::Kind::SuspendOrLock);
    // Noted before the move below, after which the reader can no longer be relied on to tell
    // whether it was empty.
    context.IdleTimeKnown = bool(idleReader);
    if (idleReader) {
        m_idle = std::make_unique<IdleSource>(std::move(idleReader));
        m_watch.AddSource(*m_idle, AwayWatch::Kind::Idle);
    }
    // Owned as a child of this object. It is deleted after the member sources it signals, and Qt
    // drops the connections when those go.
    m_logind = new LogindWatch(buses.system, this);
    connect(m_logind, &LogindWatch::SleepStarting, &m_suspend, &SuspendSource::SleepStarting);
    connect(m_logind, &LogindWatch::SleepEnded, &m_suspend, &SuspendSource::SleepEnded);
    connect(m_logind, &LogindWatch::LockChanged, &m_lock, &SwitchSource::SetAway);
    // The connection above brings only later changes, so a session that is already locked has to
    // be read once here; the screen saver below likewise.
    m_lock.SetAway(m_logind->Locked());
    m_screenSaverWatch = new ScreenSaverWatch(buses.session, this);
    connect(m_screenSaverWatch, &ScreenSaverWatch::ActiveChanged, &m_screenSaver, &SwitchSource::SetAway);
    m_screenSaver.SetAway(m_screenSaverWatch->Active());

    connect(&m_watch, &AwayWatch::Asked, this, &AwayTime::ShowQuestion);
    connect(&m_watch, &AwayWatch::QuestionClosed, this, &AwayTime::CloseQuestion);
}

AwayTime::~AwayTime()
{
    // The dialog has no parent to delete it. The QPointer is null if it has already gone, and
    // deleting null does nothing.
    delete m_dialog;
}

IdleSource::Reader AwayTime::DesktopIdleTime()
{
    // Shared, so that the returned function can be copied and still keeps the reader alive for as
    // long as it is used.
    std::shared_ptr<IdleTimeReader> reader = FindIdleTimeReader(QGuiApplication::platformName());
    if (!reader)
        return {};
    return [reader] { return reader->IdleMs(); };
}

void AwayTime::ApplySettings(const TSetupInfo& setup)
{
    // Minutes become milliseconds, 5 giving 300'000; widening to qint64 first keeps a large
    // setting from overflowing an int.
    m_watch.SetSettings({ setup.AskAboutAway, qint64(setup.AwayMinutes) * 60'000, setup.SuspendLockAway });
}

TfrmAwayQuestion* AwayTime::Question() const
{
    // A dialog that was only hidden is still returned, so a non-null result does not by itself
    // mean that a question is open.
    return m_dialog;
}

QString AwayTime::AwaySinceText() const
{
    const std::optional<QDateTime> since = m_watch.AwaySince();
    if (!since)
        return {};
    return m_context.TextOr("MSG_AWAY_SINCE", QStringLiteral("away since %1"))
        .arg(since->toString(QStringLiteral("HH:mm")));
}

void AwayTime::ShowQuestion(const AwayQuestion& question)
{
    // Built once and reused for later questions, so each button is connected once and a click
    // gives one answer.
    if (!m_dialog) {
        // No parent: it shows while the main window is in the tray, over the stopwatch as well.
        m_dialog = new TfrmAwayQuestion(m_context);
        connect(m_dialog, &TfrmAwayQuestion::KeepClicked, this, [this] { Answer(&AwayWatch::Keep); });
        connect(m_dialog, &TfrmAwayQuestion::StopAtClicked, this, [this] { Answer(&AwayWatch::StopAtAwayStart); });
        connect(
            m_dialog, &TfrmAwayQuestion::ContinueClicked, this, [this] { Answer(&AwayWatch::ContinueWithoutAway); });
    }
    m_dialog->SetQuestion(question);
    m_dialog->show();
    m_dialog->raise();
    m_dialog->activateWindow();
    m_dialog->setFocus();
}

void AwayTime::CloseQuestion()
{
    // Hidden, not deleted: if an answer closes the question, this runs inside the dialog's own
    // click signal, where deleting it would destroy the sender.
    if (m_dialog)
        m_dialog->hide();
}

void AwayTime::Answer(void (AwayWatch::*answer)())
{
    // A store failure is reported; the question stays up to be answered again.
    Guarded([&] { (m_watch.*answer)(); });
}
