// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/ShutdownInhibitor.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace {

// Ties a logind lock to whether a task is being timed. SetTimingActive notes the wish in m_timing
// and takes or releases the lock; logind's signals release it before a shutdown or sleep and take
// it again afterwards if m_timing still asks for it.
const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
// logind answers at once; a bus that does not must not hold up the start of a task for long.
constexpr int kCallTimeoutMs = 2000;

} // namespace

ShutdownInhibitor::ShutdownInhibitor(QObject* parent)
    : ShutdownInhibitor(QDBusConnection::systemBus(), parent)
{ }

ShutdownInhibitor::ShutdownInhibitor(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected())
        return;
    m_bus.connect(
        kService, kPath, kManager, QStringLiteral("PrepareForShutdown"), this, SLOT(OnPrepareForShutdown(bool)));
    m_bus.connect(kService, kPath, kManager, QStringLiteral("PrepareForSleep"), this, SLOT(OnPrepareForSleep(bool)));
}

void ShutdownInhibitor::Take()
{
    if (Held() || !m_bus.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(kService, kPath, kManager, QStringLiteral("Inhibit"));
    call << QStringLiteral("shutdown:sleep") << QStringLiteral("Velorin")
         << QStringLiteral("Writing the end of the task being timed") << QStringLiteral("delay");
    const QDBusReply<QDBusUnixFileDescriptor> reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    // Without a valid reply m_lock stays invalid, so Held() is false and the next Take asks again.
    if (reply.isValid())
        m_lock = reply.value();
}

void ShutdownInhibitor::Release()
{
    // The lock is the file descriptor: closing it gives the lock back.
    m_lock = QDBusUnixFileDescriptor();
}

void ShutdownInhibitor::SetTimingActive(bool active)
{
    // Kept apart from Held(), because the lock is given up during a sleep while the task is still
    // timed.
    m_timing = active;
    if (active)
        Take();
    else
        Release();
}

void ShutdownInhibitor::OnPrepareForShutdown(bool starting)
{
    if (starting) {
        // Directly connected slots have finished when emit returns, so Release must come after it;
        // a queued slot would run only once the lock is gone.
        emit ShutdownStarting();
        Release();
    } else {
        emit ShutdownCancelled();
        if (m_timing)
            Take();
    }
}

void ShutdownInhibitor::OnPrepareForSleep(bool starting)
{
    if (starting)
        Release();
    else if (m_timing)
        Take();
}
