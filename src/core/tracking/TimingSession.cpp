// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/TimingSession.h"

#include "core/platform/Clock.h"
#include "core/store/uDataBase.h"
#include "core/tracking/TrackingLog.h"

#include <algorithm>

Q_LOGGING_CATEGORY(lcTracking, "velorin.tracking", QtWarningMsg)

TimingSession::TimingSession(TVelorinDataBase& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    m_tick.setObjectName(QStringLiteral("ThreadedTimer"));
    m_tick.setSingleShot(true);
    m_tick.setInterval(1000);
    m_tick.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    connect(&m_tick, &QTimer::timeout, this, &TimingSession::Tick);
}

void TimingSession::Start(const TaskToTime& task)
{
    if (!m_timerRunning) {
        m_tick.stop();
        Begin(task);
        SetTimerRunning(true);
        return;
    }
    if (task.TaskCode == m_running.TaskCode)
        return;
    Switch(task);
}

void TimingSession::Stop()
{
    if (!m_timerRunning)
        return;
    m_tick.stop();
    const qint64 endMs = RunEndMs(Clock::MonotonicMs());
    const QDateTime end = WriteEnd(EndAt(endMs));
    SetTimerRunning(false);
    Finish(end, endMs);
}

void TimingSession::SetUnconfirmedAwayFrom(std::optional<qint64> fromMs)
{
    if (fromMs && m_timerRunning)
        fromMs = std::max(*fromMs, m_monotonicStart);
    else if (fromMs)
        fromMs.reset();
    if (fromMs == m_awayFromMs)
        return;
    m_awayFromMs = fromMs;
    emit UnconfirmedAwayChanged();
}

void TimingSession::RestartRunningTask()
{
    if (m_timerRunning)
        Switch({ m_running.TaskCode, m_running.CategoryCode, m_running.TaskName });
}

qint64 TimingSession::RunEndMs(qint64 monotonic) const
{
    return m_awayFromMs ? std::min(*m_awayFromMs, monotonic) : monotonic;
}

void TimingSession::Begin(const TaskToTime& task)
{
    // One reading for both ends: two readings could fall on either side of midnight, and the
    // store would split a run that has not begun.
    const QDateTime now = Clock::Now();
    const qint64 monotonic = Clock::MonotonicMs();
    Announce(task, m_store.StartTaskLog(task.TaskCode, task.CategoryCode, now), now, monotonic);
}

void TimingSession::Switch(const TaskToTime& task)
{
    // The next entry starts where this one ends, one measured moment for both, unless time away
    // that nobody confirmed lies between them.
    const qint64 monotonic = Clock::MonotonicMs();
    const qint64 endMs = RunEndMs(monotonic);
    const QDateTime at = EndAt(endMs);
    const QDateTime nextStart = EndAt(monotonic);
    bool entryGone = false;
    SwitchedEntries written;
    try {
        entryGone = !m_store.RunningEntryExists(m_running.TaskLogCode);
        if (!entryGone)
            written = m_store.SwitchTaskLog(m_running.TaskLogCode,
                { m_running.StartTime, m_running.TaskCode, m_running.CategoryCode }, at, task.TaskCode,
                task.CategoryCode, nextStart);
    } catch (const std::exception& error) {
        ReportStopFailure(error);
        throw;
    }
    if (entryGone) {
        // The entry went with its task: there is no end to write, only the next start.
        Finish(at, endMs);
        try {
            Begin(task);
        } catch (...) {
            SetTimerRunning(false);
            throw;
        }
        return;
    }
    Finish(written.end, endMs);
    Announce(task, written.newCode, written.start, monotonic);
}

void TimingSession::Announce(const TaskToTime& task, int entryCode, const QDateTime& start, qint64 monotonicStart)
{
    m_monotonicStart = monotonicStart;
    m_running.TaskCode = task.TaskCode;
    m_running.TaskLogCode = entryCode;
    m_running.TaskName = task.TaskName;
    m_running.CategoryCode = task.CategoryCode;
    m_running.StartTime = start;
    qCDebug(lcTracking) << "started task" << task.TaskCode << "entry" << entryCode << "at" << start;
    emit Started(m_running);
}

QDateTime TimingSession::EndAt(qint64 monotonic) const
{
    return m_running.StartTime.addMSecs(std::max<qint64>(monotonic - m_monotonicStart, 0));
}

QDateTime TimingSession::WriteEnd(const QDateTime& end)
{
    // Deleting the running task or its project deletes its entry too. Ending it then would only
    // write rows for a task that is gone (after midnight the store adds the new day's piece).
    try {
        if (m_store.RunningEntryExists(m_running.TaskLogCode))
            return m_store.EndTaskLogAt(
                m_running.TaskLogCode, { m_running.StartTime, m_running.TaskCode, m_running.CategoryCode }, end);
        return end;
    } catch (const std::exception& error) {
        ReportStopFailure(error);
        throw;
    }
}

void TimingSession::ReportStopFailure(const std::exception& error)
{
    // The run goes on as it was, ticking, until a stop has stored its end.
    qCWarning(lcTracking) << "the end of entry" << m_running.TaskLogCode << "was not stored:" << error.what();
    if (m_timerRunning && !m_tick.isActive())
        m_tick.start();
    emit StopFailed(QString::fromUtf8(error.what()));
}

void TimingSession::Finish(const QDateTime& end, qint64 monotonicEnd)
{
    qCDebug(lcTracking) << "stopped entry" << m_running.TaskLogCode << "at" << end;
    const TRunningTask stopped = m_running;
    m_awayFromMs.reset();
    m_running = TRunningTask();
    m_running.StartTime = end;
    m_monotonicStart = monotonicEnd;
    emit Stopped(stopped, end);
}

void TimingSession::SetTimerRunning(bool running)
{
    m_timerRunning = running;
    if (running)
        m_tick.start();
    else
        m_tick.stop();
}

qint64 TimingSession::ElapsedNow() const
{
    return std::max<qint64>(Clock::MonotonicMs() - m_monotonicStart, 0);
}

QDateTime TimingSession::MeasuredNow() const
{
    return EndAt(Clock::MonotonicMs());
}

void TimingSession::Tick()
{
    m_tick.stop();
    try {
        emit Ticked(ElapsedNow());
    } catch (...) {
        // A tick only redraws; one that fails is dropped and the next one draws afresh.
        qCWarning(lcTracking) << "a tick failed and was dropped";
    }
    if (m_timerRunning)
        m_tick.start();
}
