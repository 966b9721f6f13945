// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QSocketNotifier;

// SIGTERM, SIGHUP and SIGINT, delivered as a Qt signal on the thread that made this object.
// This is how a logout, a shutdown (systemd) or a Wayland compositor asks a program to end. The
// handler only writes the signal's number to a socket pair (safe inside a signal handler); the
// event loop reads it. One object at a time; the handlers are reset to the default when it goes.
class TerminationSignals : public QObject {
    Q_OBJECT
public:
    explicit TerminationSignals(QObject* parent = nullptr);
    ~TerminationSignals() override;

signals:
    void Received(int signalNumber);

private:
    void ReadSignal();

    QSocketNotifier* m_notifier = nullptr;
};
