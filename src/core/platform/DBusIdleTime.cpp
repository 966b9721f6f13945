// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/DBusIdleTime.h"

#include <QDBusMessage>
#include <QVariant>

#include <limits>

namespace {

// Asks one desktop service over D-Bus for the idle time and yields it as non-negative
// milliseconds, or nothing. KnownMethods lists the candidates, a reader is bound to one, and
// IdleMs checks the reply before AsMilliseconds converts it. No answer is remembered, so a service
// that failed once can still answer the next call.
std::optional<qint64> AsMilliseconds(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::UInt:
    case QMetaType::ULongLong: {
        const qulonglong ms = value.toULongLong();
        // A larger value would come out negative from the cast to qint64.
        if (ms > qulonglong(std::numeric_limits<qint64>::max()))
            return std::nullopt;
        return qint64(ms);
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        const qint64 ms = value.toLongLong();
        // Zero is a valid answer, input just now; -1 gives nothing.
        return ms >= 0 ? std::optional<qint64>(ms) : std::nullopt;
    }
    // The type must match: a string "500" is refused, although QVariant could convert it.
    default:
        return std::nullopt;
    }
}

} // namespace

QList<DBusIdleTimeReader::Method> DBusIdleTimeReader::KnownMethods()
{
    const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver");
    const QString sessionIdleTime = QStringLiteral("GetSessionIdleTime");
    return {
        { QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
            QStringLiteral("org.gnome.Mutter.IdleMonitor"), QStringLiteral("GetIdletime") },
        { screenSaver, QStringLiteral("/org/freedesktop/ScreenSaver"), screenSaver, sessionIdleTime },
        { screenSaver, QStringLiteral("/ScreenSaver"), screenSaver, sessionIdleTime },
    };
}

DBusIdleTimeReader::DBusIdleTimeReader(const QDBusConnection& bus, const Method& method)
    : m_bus(bus)
    , m_method(method)
{ }

std::optional<qint64> DBusIdleTimeReader::IdleMs()
{
    if (!m_bus.isConnected())
        return std::nullopt;
    QDBusMessage call
        = QDBusMessage::createMethodCall(m_method.service, m_method.path, m_method.interface, m_method.name);
    // Asking the idle time must never be what starts a screen saver.
    call.setAutoStartService(false);
    // Blocking runs no event loop, so the calling thread stands still; three silent candidates in
    // a row can cost about 600 ms.
    const QDBusMessage reply = m_bus.call(call, QDBus::Block, kCallTimeoutMs);
    // A timeout also arrives here, as an error message; the size check keeps constFirst off an
    // empty list.
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().size() != 1)
        return std::nullopt;
    return AsMilliseconds(reply.arguments().constFirst());
}

QString DBusIdleTimeReader::Name() const
{
    return m_method.interface + QLatin1Char('.') + m_method.name;
}
