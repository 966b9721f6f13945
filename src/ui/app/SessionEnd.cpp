// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/SessionEnd.h"

#include "ui/app/VelorinApplication.h"
#include "ui/app/uMain.h"

#include <QCoreApplication>

SessionEnd::SessionEnd(VelorinApplication& app, TfrmMain& frmMain, const QDBusConnection& bus)
    : m_frmMain(frmMain)
    , m_inhibitor(bus)
{
    setObjectName(QStringLiteral("SessionEnd"));
    connect(&m_signals, &TerminationSignals::Received, this, &SessionEnd::EndBySignal);
    connect(&app, &VelorinApplication::QuitRequested, this, [this] { m_frmMain.WMQueryEndSession(); });
    connect(&m_inhibitor, &ShutdownInhibitor::ShutdownStarting, this, [this] { m_frmMain.WMQueryEndSession(); });
    connect(&m_inhibitor, &ShutdownInhibitor::ShutdownCancelled, this, [this] { m_frmMain.SessionEndCancelled(); });
    // A shutdown waits for the running task's end to be written: the delay lock is held while
    // a task is timed.
    const TimingSession& timing = m_frmMain.Timing();
    connect(&timing, &TimingSession::Started, this, [this] { m_inhibitor.SetTimingActive(true); });
    connect(&timing, &TimingSession::Stopped, this, [this] { m_inhibitor.SetTimingActive(false); });
}

void SessionEnd::EndBySignal()
{
    m_frmMain.WMQueryEndSession();
    // exit() ends every running loop, a modal dialog's too, and refuses new ones.
    QCoreApplication::exit(0);
}
