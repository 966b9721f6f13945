// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/IdleTime.h"

#include <QList>

// The idle time from a desktop service on the session bus: a method without arguments that
// answers the milliseconds since the last input, as an unsigned number.
class DBusIdleTimeReader : public IdleTimeReader {
public:
    struct Method {
        QString service;
        QString path;
        QString interface;
        QString name;
    };
    // GNOME's (Mutter's GetIdletime) and the freedesktop screen saver's (KDE's GetSessionIdleTime,
    // at both paths it is known under), in the order they are tried.
    static QList<Method> KnownMethods();
    // A service that stops answering holds the caller for at most this long.
    static constexpr int kCallTimeoutMs = 200;

    DBusIdleTimeReader(const QDBusConnection& bus, const Method& method);

    std::optional<qint64> IdleMs() override;
    QString Name() const override;

private:
    QDBusConnection m_bus;
    Method m_method;
};
