// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/ScreenSaverWatch.h"

#include "core/platform/PlatformLog.h"

#include <QDBusMessage>
#include <QDBusReply>

namespace {

const QString kService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kInterface = QStringLiteral("org.freedesktop.ScreenSaver");
// KDE offers the service at both paths, GNOME at the first only.
const QStringList kPaths{ QStringLiteral("/org/freedesktop/ScreenSaver"), QStringLiteral("/ScreenSaver") };
// The screen saver answers at once; one that does not must not hold up the program's start.
constexpr int kCallTimeoutMs = 1000;

} // namespace

ScreenSaverWatch::ScreenSaverWatch(const QDBusConnection& bus, QObject* parent)
    : QObject(parent)
    , m_bus(bus)
{
    if (!m_bus.isConnected()) {
        qCInfo(lcPlatform) << "no session bus: the screen saver is not heard";
        return;
    }
    for (const QString& path : kPaths)
        m_bus.connect(kService, path, kInterface, QStringLiteral("ActiveChanged"), this, SLOT(OnActiveChanged(bool)));
    ReadActive();
}

void ScreenSaverWatch::ReadActive()
{
    for (const QString& path : kPaths) {
        const QDBusMessage call
            = QDBusMessage::createMethodCall(kService, path, kInterface, QStringLiteral("GetActive"));
        const QDBusReply<bool> reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
        if (reply.isValid()) {
            m_active = reply.value();
            return;
        }
        if (reply.error().type() != QDBusError::UnknownObject && reply.error().type() != QDBusError::UnknownMethod) {
            qCInfo(lcPlatform) << "the screen saver does not answer:" << reply.error().message();
            return;
        }
    }
    qCInfo(lcPlatform) << "the screen saver does not tell whether it is active";
}

void ScreenSaverWatch::OnActiveChanged(bool active)
{
    if (active == m_active)
        return;
    m_active = active;
    emit ActiveChanged(active);
}
