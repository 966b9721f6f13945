// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history panel's day: which day is shown, the steps to another, midnight, and the day's total.
#include "ui/history/uTaskLog.h"

#include "core/AppContext.h"
#include "core/platform/Clock.h"
#include "core/store/DbTime.h"
#include "core/tracking/Durations.h"
#include "ui/history/DayBar.h"
#include "ui/models/TaskLogModel.h"
#include "ui/widgets/ErrorReport.h"

#include <QShortcut>
#include <QTimer>

#include <algorithm>

namespace {

// A sleep or a clock set by hand can pass midnight without the timer knowing: it looks again at
// least this often.
constexpr qint64 kLongestWaitMs = 5 * 60 * 1000;
// Wakes just after midnight rather than just before it.
constexpr qint64 kPastMidnightMs = 50;

} // namespace

void TfrmTaskLog::BindDayKeys()
{
    // The keys act while the panel is shown, that is while its tab is the current one.
    const auto bind = [this](const QKeySequence& keys, const char* name, void (TfrmTaskLog::*action)()) {
        auto* shortcut = new QShortcut(keys, this);
        shortcut->setObjectName(QLatin1String(name));
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, action);
    };
    bind(DayBar::PreviousDayKeys(), "keyPreviousDay", &TfrmTaskLog::ShowPreviousDay);
    bind(DayBar::NextDayKeys(), "keyNextDay", &TfrmTaskLog::ShowNextDay);
    bind(DayBar::TodayKeys(), "keyToday", &TfrmTaskLog::ShowToday);
    connect(m_dayBar, &DayBar::PreviousDayClicked, this, &TfrmTaskLog::ShowPreviousDay);
    connect(m_dayBar, &DayBar::NextDayClicked, this, &TfrmTaskLog::ShowNextDay);
    connect(m_dayBar, &DayBar::TodayClicked, this, &TfrmTaskLog::ShowToday);
    connect(m_dayBar, &DayBar::DayPicked, this, [this](const QDate& day) { ShowDay(day); });
}

void TfrmTaskLog::ShowDay(const QDate& day, int selectEntryCode)
{
    if (!day.isValid())
        return;
    CatchUpWithToday();
    // A day that cannot be read leaves the day that is shown.
    const QDate before = m_day;
    m_day = std::min(day, m_today);
    if (!Guarded([&] { LoadDay(selectEntryCode); }))
        m_day = before;
    m_dayBar->SetDay(m_day, m_today);
}

void TfrmTaskLog::ShowPreviousDay()
{
    ShowDay(m_day.addDays(-1));
}

void TfrmTaskLog::ShowNextDay()
{
    ShowDay(m_day.addDays(1));
}

void TfrmTaskLog::ShowToday()
{
    CatchUpWithToday();
    ShowDay(m_today);
}

void TfrmTaskLog::FollowToday()
{
    if (CatchUpWithToday())
        ReloadAll();
    ArmMidnightTimer();
}

bool TfrmTaskLog::CatchUpWithToday()
{
    const QDate today = Clock::Now().date();
    if (today == m_today)
        return false;
    const bool followed = m_day == m_today;
    m_today = today;
    if (followed)
        m_day = today;
    m_dayBar->SetDay(m_day, m_today);
    return followed;
}

void TfrmTaskLog::ArmMidnightTimer()
{
    const QDateTime now = Clock::Now();
    const qint64 untilMidnight = now.msecsTo(DbTime::DayStart(now.date().addDays(1))) + kPastMidnightMs;
    m_midnight->start(int(std::clamp<qint64>(untilMidnight, kPastMidnightMs, kLongestWaitMs)));
}

// The rows' durations as shown, the running one counted only up to the end of its day: what the
// day keeps when the run is stopped and split at midnight.
void TfrmTaskLog::ShowDayTotal()
{
    qint64 totalMs = 0;
    for (int row = 0; row < m_entries->rowCount(); ++row) {
        const TaskLogLine& line = m_entries->RowAt(row);
        qint64 rowMs = m_entries->TotalMs(row);
        if (line.running) {
            const QDateTime dayEnd = DbTime::DayLastSecond(line.entry.start.date());
            rowMs = std::min(rowMs, ElapsedMs(line.entry.start, dayEnd) / 1000 * 1000);
        }
        totalMs += rowMs;
    }
    m_dayBar->SetTotalMs(totalMs);
}
