// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/SessionBus.h"

#include <QDBusConnection>
#include <QObject>

// The desktop's screen saver on the session bus (org.freedesktop.ScreenSaver): whether it is
// active, that is the screen blanked or locked. Without the service it tells nothing.
class ScreenSaverWatch : public QObject {
    Q_OBJECT
public:
    explicit ScreenSaverWatch(const QDBusConnection& bus = RunningSessionBus(), QObject* parent = nullptr);

    bool Active() const { return m_active; }

signals:
    void ActiveChanged(bool active);

private slots:
    void OnActiveChanged(bool active);

private:
    // Asks once at the start, at the first path that answers.
    void ReadActive();

    QDBusConnection m_bus;
    bool m_active = false;
};
