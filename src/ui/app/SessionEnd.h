// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/ShutdownInhibitor.h"
#include "core/platform/TerminationSignals.h"

#include <QObject>

class TfrmMain;
class VelorinApplication;

// The ways a session ends, all led to the main window's end-of-session path, which stops the
// running task without asking:
// - SIGTERM, SIGHUP, SIGINT (logout, systemd's shutdown, a Wayland compositor): stop, then quit;
// - the X11 session manager's quit, after its commit request: stop, then close without the question;
// - logind's announcement of a shutdown: stop, then give back the delay lock held while timing;
//   a shutdown called off lets the close box ask its question again.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    // bus: where logind is; the system bus, or a test's own.
    SessionEnd(VelorinApplication& app, TfrmMain& frmMain, const QDBusConnection& bus = QDBusConnection::systemBus());

    ShutdownInhibitor& Inhibitor() { return m_inhibitor; }

private:
    void EndBySignal();

    TfrmMain& m_frmMain;
    TerminationSignals m_signals;
    ShutdownInhibitor m_inhibitor;
};
