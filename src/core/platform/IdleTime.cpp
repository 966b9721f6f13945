// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/IdleTime.h"

#include "core/platform/DBusIdleTime.h"
#include "core/platform/X11IdleTime.h"

#include <QLoggingCategory>

namespace {

Q_LOGGING_CATEGORY(lcIdleTime, "velorin.platform", QtWarningMsg)

// The first of the desktop's idle services that answers now.
std::unique_ptr<IdleTimeReader> FindDBusReader(const QDBusConnection& bus)
{
    if (!bus.isConnected())
        return nullptr;
    for (const DBusIdleTimeReader::Method& method : DBusIdleTimeReader::KnownMethods()) {
        auto reader = std::make_unique<DBusIdleTimeReader>(bus, method);
        if (reader->IdleMs())
            return reader;
    }
    return nullptr;
}

} // namespace

std::unique_ptr<IdleTimeReader> FindIdleTimeReader(const QString& platformName, const QDBusConnection& sessionBus)
{
    std::unique_ptr<IdleTimeReader> reader;
    // Under Wayland the X server (Xwayland) sees only the input of X programs: its idle time would lie.
    if (platformName == QLatin1String("xcb"))
        reader = X11IdleTimeReader::Open();
    if (!reader)
        reader = FindDBusReader(sessionBus);
    if (reader)
        qCInfo(lcIdleTime) << "idle time from" << reader->Name();
    else
        qCInfo(lcIdleTime) << "no idle time on platform" << platformName;
    return reader;
}
