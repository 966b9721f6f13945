// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QDBusUnixFileDescriptor>
#include <QObject>
#include <QString>

// A logind "delay" lock on shutdown and sleep, held while a task is timed, so that a shutdown
// waits until the running entry's end is written. logind announces a shutdown with
// PrepareForShutdown(true); the lock is released once the handlers of ShutdownStarting have run.
// Before a sleep the lock is given back (a timed task runs on through a sleep) and taken again
// after it. Without a system bus or logind (containers, CI) it holds nothing and does no harm.
class ShutdownInhibitor : public QObject {
    Q_OBJECT
public:
    explicit ShutdownInhibitor(QObject* parent = nullptr);
    // On another bus than the system bus: for tests, with a logind of their own.
    ShutdownInhibitor(const QDBusConnection& bus, QObject* parent = nullptr);

    // Asks for the lock, unless it is held already; nothing happens when logind does not answer.
    void Take();
    // Gives the lock back, if it is held.
    void Release();
    bool Held() const { return m_lock.isValid(); }

    // Called when a task starts being timed (true) and when timing stops (false).
    void SetTimingActive(bool active);

signals:
    // A shutdown has begun: stop the running task now; the lock is released afterwards.
    void ShutdownStarting();
    // A shutdown that had begun was called off.
    void ShutdownCancelled();

private slots:
    void OnPrepareForShutdown(bool starting);
    void OnPrepareForSleep(bool starting);

private:
    QDBusConnection m_bus;
    QDBusUnixFileDescriptor m_lock;
    bool m_timing = false;
};
