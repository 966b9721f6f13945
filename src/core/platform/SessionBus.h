// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDBusConnection>

// The desktop's session bus, when it runs one: its address is set, or its socket is in
// XDG_RUNTIME_DIR. Otherwise a connection that is not connected: asking libdbus for the session
// bus then would start one of its own (dbus-launch), a daemon that outlives the program.
QDBusConnection RunningSessionBus();
