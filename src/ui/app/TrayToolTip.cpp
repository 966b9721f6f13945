// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/TrayToolTip.h"

#include "core/tracking/Durations.h"
#include "core/tracking/TimingSession.h"
#include "ui/app/AwayTime.h"

#include <QSystemTrayIcon>

#include <algorithm>

namespace {

constexpr qint64 kMinuteMs = 60'000;

} // namespace

TrayToolTip::TrayToolTip(QSystemTrayIcon& icon, TimingSession& timing, AwayTime& away, QObject* parent)
    : QObject(parent)
    , m_icon(icon)
    , m_timing(timing)
    , m_away(away)
{
    connect(&timing, &TimingSession::Started, this, &TrayToolTip::ShowNow);
    connect(&timing, &TimingSession::Stopped, this, &TrayToolTip::ShowNow);
    connect(&timing, &TimingSession::Ticked, this, &TrayToolTip::Ticked);
    connect(&away.Watch(), &AwayWatch::AwayChanged, this, &TrayToolTip::ShowNow);
    ShowNow();
}

void TrayToolTip::ShowNow()
{
    Show(m_timing.ElapsedNow());
}

void TrayToolTip::Ticked(qint64 elapsedMs)
{
    if (elapsedMs / kMinuteMs != m_shownMinutes)
        Show(elapsedMs);
}

void TrayToolTip::Show(qint64 elapsedMs)
{
    // The session names the running task from its start on, and none once it stopped. The first
    // line, never rich text, keeps a task's name from being read as markup.
    QStringList lines{ QStringLiteral("Velorin") };
    const QString task = m_timing.RunningTask().TaskName;
    if (m_timing.RunningTask().TaskCode != 0) {
        lines << task + QStringLiteral(" - ") + HoursMinutesText(elapsedMs);
        m_shownMinutes = std::max<qint64>(elapsedMs, 0) / kMinuteMs;
    }
    const QString away = m_away.AwaySinceText();
    if (!away.isEmpty())
        lines << away;
    m_icon.setToolTip(lines.join(QLatin1Char('\n')));
}
