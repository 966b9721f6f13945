// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/SessionBus.h"

#include <QDBusConnection>
#include <QString>

#include <memory>
#include <optional>

// How long the user has not touched the keyboard or the mouse, as the desktop tells it.
class IdleTimeReader {
public:
    virtual ~IdleTimeReader() = default;
    // Milliseconds since the last input; nothing when the desktop cannot tell at the moment.
    virtual std::optional<qint64> IdleMs() = 0;
    // What is asked, for the log ("X11 screen saver", "org.gnome.Mutter.IdleMonitor").
    virtual QString Name() const = 0;
};

// The reader for this desktop: the X server's screen-saver extension under X11 (platform "xcb"),
// otherwise the desktop's idle service on the session bus (org.gnome.Mutter.IdleMonitor, then
// org.freedesktop.ScreenSaver's GetSessionIdleTime). Nothing when none of them answers.
std::unique_ptr<IdleTimeReader> FindIdleTimeReader(
    const QString& platformName, const QDBusConnection& sessionBus = RunningSessionBus());
