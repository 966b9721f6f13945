// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QString>

class AwayTime;
class QSystemTrayIcon;
class TimingSession;

// The tray icon's tooltip: the program's name; while a task is timed, the task and how long it has
// run ("Write - 1:02"); while the user is away, since when. It is written at each start and stop,
// and between them only when the minutes shown change: a tray that is a D-Bus service sends every
// new text to the panel.
class TrayToolTip : public QObject {
    Q_OBJECT
public:
    TrayToolTip(QSystemTrayIcon& icon, TimingSession& timing, AwayTime& away, QObject* parent = nullptr);

private:
    void ShowNow();
    void Show(qint64 elapsedMs);
    void Ticked(qint64 elapsedMs);

    QSystemTrayIcon& m_icon;
    TimingSession& m_timing;
    AwayTime& m_away;
    qint64 m_shownMinutes = -1;
};
