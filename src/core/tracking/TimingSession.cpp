// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/TimingSession.h"

#include "core/platform/Clock.h"
#include "core/store/TrackingQueries.h"
#include "core/store/uDataBase.h"
#include "core/tracking/Durations.h"
#include "core/tracking/TrackingLog.h"

Q_LOGGING_CATEGORY(lcTracking, "velorin.tracking", QtWarningMsg)

TimingSession::TimingSession(TVelorinDataBase& store, QObject* parent)
    : QObject(parent)
    , m_store(store)
{
    m_tick.setObjectName(QStringLiteral("ThreadedTimer"));
    m_tick.setSingleShot(true);
    m_tick.setInterval(1000);
    m_tick.setTimerType(Qt::PreciseTimer); // a coarse timer may fire up to 5% early
    connect(&m_tick, &QTimer::timeout, this, &TimingSession::ThreadedTimerTimer);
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
    const QDateTime end = WriteEnd();
    SetTimerRunning(false);
    Finish(end);
}

void TimingSession::Begin(const TaskToTime& task)
{
    // One reading for both ends: two readings could fall on either side of midnight, and the
    // store would split a run that has not begun.
    const QDateTime now = Clock::Now();
    Announce(task, m_store.InsertTaskLog(task.TaskCode, task.CategoryCode, now, now), now);
}

void TimingSession::Switch(const TaskToTime& task)
{
    bool entryGone = false;
    SwitchedEntries written;
    try {
        entryGone = !RunningEntryExists(m_store, m_running.TaskLogCode);
        if (!entryGone)
            written = m_store.SwitchTaskLog(m_running.TaskLogCode,
                { m_running.StartTime, m_running.TaskCode, m_running.CategoryCode }, task.TaskCode, task.CategoryCode);
    } catch (const std::exception& error) {
        ReportStopFailure(error);
        throw;
    }
    if (entryGone) {
        // The entry went with its task: there is no end to write, only the next start.
        Finish(std::max(Clock::Now(), m_running.StartTime));
        try {
            Begin(task);
        } catch (...) {
            SetTimerRunning(false);
            throw;
        }
        return;
    }
    Finish(written.end);
    Announce(task, written.newCode, written.start);
}

void TimingSession::Announce(const TaskToTime& task, int entryCode, const QDateTime& start)
{
    m_running.TaskCode = task.TaskCode;
    m_running.TaskLogCode = entryCode;
    m_running.TaskName = task.TaskName;
    m_running.CategoryCode = task.CategoryCode;
    m_running.StartTime = start;
    qCDebug(lcTracking) << "started task" << task.TaskCode << "entry" << entryCode << "at" << start;
    emit Started(m_running);
}

QDateTime TimingSession::WriteEnd()
{
    // Deleting the running task or its project deletes its entry too. Ending it then would only
    // write rows for a task that is gone (after midnight the store adds the new day's piece).
    try {
        if (RunningEntryExists(m_store, m_running.TaskLogCode))
            return m_store.UpdateTaskLogEndTime(
                m_running.TaskLogCode, { m_running.StartTime, m_running.TaskCode, m_running.CategoryCode });
        return std::max(Clock::Now(), m_running.StartTime);
    } catch (const std::exception& error) {
        ReportStopFailure(error);
        throw;
    }
}

void TimingSession::ReportStopFailure(const std::exception& error)
{
    // The run goes on as it was, ticking, until a stop has stored its end.
    qCWarning(lcTracking) << "the end of entry" << m_running.TaskLogCode << "was not stored:" << error.what();
    m_stopFailed = true;
    if (m_timerRunning && !m_tick.isActive())
        m_tick.start();
    emit StopFailed(QString::fromUtf8(error.what()));
}

void TimingSession::Finish(const QDateTime& end)
{
    qCDebug(lcTracking) << "stopped entry" << m_running.TaskLogCode << "at" << end;
    m_stopFailed = false;
    const TRunningTask stopped = m_running;
    m_running = TRunningTask();
    m_running.StartTime = end;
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
    return ElapsedMs(m_running.StartTime, Clock::Now());
}

void TimingSession::ThreadedTimerTimer()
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
