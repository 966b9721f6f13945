// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/RunningTask.h"

#include <QDateTime>
#include <QObject>
#include <QTimer>

#include <exception>
#include <optional>

class TVelorinDataBase;

// The task a start asks for: what the task grid, the stopwatch and the tray menu know of a row.
struct TaskToTime {
    int TaskCode = 0;
    int CategoryCode = 0;
    QString TaskName;
};

// The one running task of the program and its one-second tick. Starting writes the entry at once
// with its end equal to its start; stopping writes its end (split at midnight by the store). The
// wall clock places the start only: how long a run lasts is measured on the monotonic clock, and
// its end is the start plus that length, so a clock set forward or back changes no run. Windows only
// listen: the header, the task grid, the history, the stopwatch and the tray connect to the
// signals; none of them changes the running state.
class TimingSession : public QObject {
    Q_OBJECT
public:
    explicit TimingSession(TVelorinDataBase& store, QObject* parent = nullptr);

    const TRunningTask& RunningTask() const { return m_running; }
    bool TimerRunning() const { return m_timerRunning; }

    // Starts a task with nothing timed, or switches to it from the running one (which is stopped
    // first, in the same transaction); a start of the running task changes nothing. A store
    // failure is thrown as StoreError: a failed switch leaves the first task timed, as a failed
    // stop does; a failed start leaves nothing timed.
    void Start(const TaskToTime& task);
    // Stops the running task, if any; the tick stops before the end is written. A task is not
    // stopped until its end is stored: when the store fails, the task stays timed, StopFailed is
    // emitted, the StoreError is thrown, and the next Stop tries again.
    void Stop();

    // The time since the running task started (since the last stop while idle), from one reading
    // of the monotonic clock.
    qint64 ElapsedNow() const;
    // The running task's start plus its measured length: where the wall clock would stand now,
    // had nobody set it since the start.
    QDateTime MeasuredNow() const;

    // The reading of the monotonic clock at the running task's start (at the last stop while idle).
    qint64 RunStartMs() const { return m_monotonicStart; }
    // Where the wall clock stood at that reading of the monotonic clock, measured from the start.
    QDateTime MomentAt(qint64 monotonicMs) const { return EndAt(monotonicMs); }

    // Time away from this reading of the monotonic clock on has not been confirmed as work: until
    // it is cleared (or the run ends), a stop or a switch ends the run there instead of now, so
    // that ending the program or the session never counts it unasked. The running time shown
    // goes on counting all the same.
    void SetUnconfirmedAwayFrom(std::optional<qint64> fromMs);
    std::optional<qint64> UnconfirmedAwayFrom() const { return m_awayFromMs; }
    // Ends the run where its unconfirmed away time began and starts a new entry of the same task
    // now, in one transaction; store failures as a switch.
    void RestartRunningTask();

    // The tick: recomputes the running time from the clock and hands it to the listeners; the
    // next tick is armed a second after this one has been shown. It never writes to the store.
    void Tick();

signals:
    // The entry has been written; running holds the moment the store wrote as its start.
    void Started(const TRunningTask& running);
    // The end has been written (or the entry had gone with its task); end is the stored end.
    void Stopped(const TRunningTask& stopped, const QDateTime& end);
    void Ticked(qint64 elapsedMs);
    // The end of the running task could not be stored; it is still timed.
    void StopFailed(const QString& reason);
    void UnconfirmedAwayChanged();

private:
    void Begin(const TaskToTime& task);
    void Switch(const TaskToTime& task);
    // Where a run that ends at this reading of the monotonic clock is to end: before its
    // unconfirmed away time.
    qint64 RunEndMs(qint64 monotonic) const;
    void Announce(const TaskToTime& task, int entryCode, const QDateTime& start, qint64 monotonicStart);
    // The start plus the time measured up to that reading of the monotonic clock.
    QDateTime EndAt(qint64 monotonic) const;
    QDateTime WriteEnd(const QDateTime& end);
    // The running task's end was not stored: it goes on ticking until a stop stores it.
    void ReportStopFailure(const std::exception& error);
    void Finish(const QDateTime& end, qint64 monotonicEnd);
    void SetTimerRunning(bool running);

    TVelorinDataBase& m_store;
    TRunningTask m_running;
    qint64 m_monotonicStart = 0; // the monotonic clock's reading at m_running.StartTime
    bool m_timerRunning = false;
    std::optional<qint64> m_awayFromMs;
    QTimer m_tick{ this }; // a child, found by its name
};
