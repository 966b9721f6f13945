// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>
#include <QDBusMessage>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <vector>

// A D-Bus daemon of the test's own, and stand-ins on it from python3-dbusmock: the test's system
// and session bus both, so nothing of the machine's own buses is touched. Every child is killed
// when it goes.
class PrivateBus {
public:
    PrivateBus() = default;
    PrivateBus(const PrivateBus&) = delete;
    PrivateBus& operator=(const PrivateBus&) = delete;
    ~PrivateBus();

    // Starts the daemon. Returns why it cannot run (for QSKIP), or nothing when it runs.
    QString Start();
    QString Address() const { return m_address; }

    // Runs `python3 -m dbusmock arguments` on this bus and waits until `service` is on it.
    bool StartMock(const QString& service, const QStringList& arguments);
    // Ends every stand-in, so that the next test starts with none.
    void StopMocks();

    // A connection of the test's own to this bus, under `name`.
    QDBusConnection Connect(const QString& name) const;
    // Calls `method` on a stand-in and returns the reply (an error reply when it failed).
    QDBusMessage Call(const QString& service, const QString& path, const QString& interface, const QString& method,
        const QVariantList& arguments = {});
    // Has the stand-in at `path` emit `name` with `arguments` of `signature` (dbusmock's EmitSignal).
    QDBusMessage Emit(const QString& service, const QString& path, const QString& interface, const QString& name,
        const QString& signature, const QVariantList& arguments);

private:
    bool WaitForService(const QString& service, const QProcess& mock);

    QProcess m_daemon;
    QString m_address;
    QString m_python;
    std::vector<std::unique_ptr<QProcess>> m_mocks;
};
