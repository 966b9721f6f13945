// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/SessionBus.h"

#include <QFileInfo>

// Looks at the address variable first and at the socket file only without it; the fallback names a
// connection that is not opened here, so isConnected() is false.
QDBusConnection RunningSessionBus()
{
    const QString runtimeDir = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const bool running = !qEnvironmentVariableIsEmpty("DBUS_SESSION_BUS_ADDRESS")
        || (!runtimeDir.isEmpty() && QFileInfo::exists(runtimeDir + QStringLiteral("/bus")));
    return running ? QDBusConnection::sessionBus() : QDBusConnection(QStringLiteral("velorin-no-session-bus"));
}
