// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/away/AwayWatch.h"

#include "core/away/AwaySource.h"
#include "core/tracking/TimingSession.h"

#include <algorithm>

AwayWatch::AwayWatch(TimingSession& timing, QObject* parent)
    : QObject(parent)
    , m_timing(timing)
{
    connect(&timing, &TimingSession::Ticked, this, &AwayWatch::OnTicked);
    connect(&timing, &TimingSession::Started, this, &AwayWatch::OnStarted);
    connect(&timing, &TimingSession::Stopped, this, &AwayWatch::OnStopped);
}

void AwayWatch::SetSettings(const AwaySettings& settings)
{
    m_settings = settings;
    // Closing the question does not touch the session, so the held-back end is lifted separately;
    // otherwise a later stop could still cut the run there.
    if (!settings.Ask) {
        CloseQuestion();
        m_timing.SetUnconfirmedAwayFrom(std::nullopt);
    }
    // The new settings may discount the source that opened the span. Its Returned would then be
    // ignored, so the span has to be dropped here.
    if (!AnyAway())
        SetAwayFrom(std::nullopt);
}

void AwayWatch::AddSource(AwaySource& source, Kind kind)
{
    m_sources.append({ &source, kind });
    // The kind travels with the connection because the signals carry only a moment. The list keeps
    // the source's address, so the source must outlive its use here.
    connect(&source, &AwaySource::Left, this, [this, kind](qint64 atMs) { OnLeft(kind, atMs); });
    connect(&source, &AwaySource::Returned, this, [this, kind](qint64 atMs) { OnReturned(kind, atMs); });
}

std::optional<QDateTime> AwayWatch::AwaySince() const
{
    if (!m_awayFromMs || !m_timing.TimerRunning())
        return std::nullopt;
    // The user may have left before the run began: away from 4000 in a run started at 5000 counts
    // from 5000.
    return m_timing.MomentAt(std::max(*m_awayFromMs, m_timing.RunStartMs()));
}

void AwayWatch::Keep()
{
    CloseQuestion();
    m_timing.SetUnconfirmedAwayFrom(std::nullopt);
}

void AwayWatch::StopAtAwayStart()
{
    if (!m_question)
        return;
    // The session ends the run at the moment set here, so this must come before Stop. The question
    // is not closed here: if Stop throws, it stays open for another answer.
    m_timing.SetUnconfirmedAwayFrom(m_question->FromMs);
    m_timing.Stop(); // its Stopped closes the question
}

void AwayWatch::ContinueWithoutAway()
{
    if (!m_question)
        return;
    m_timing.SetUnconfirmedAwayFrom(m_question->FromMs);
    m_timing.RestartRunningTask();
}

bool AwayWatch::Counts(Kind kind) const
{
    // Idle depends on Ask alone; SuspendAndLock only switches the other kind.
    return m_settings.Ask && (kind == Kind::Idle || m_settings.SuspendAndLock);
}

bool AwayWatch::AnyAway() const
{
    return std::any_of(m_sources.begin(), m_sources.end(),
        [this](const Watched& watched) { return Counts(watched.kind) && watched.source->Away(); });
}

void AwayWatch::OnLeft(Kind kind, qint64 atMs)
{
    if (!Counts(kind))
        return;
    // Sources overlap and may report late: a lock at 9000 followed by an idle report of 3000 moves
    // the start back to 3000.
    if (!m_awayFromMs || atMs < *m_awayFromMs)
        SetAwayFrom(atMs);
}

void AwayWatch::OnReturned(Kind kind, qint64 atMs)
{
    if (!Counts(kind) || !m_awayFromMs)
        return;
    // With several sources the latest return ends the span: idle back at 7000 and the lock
    // released at 8000 give 8000.
    m_backMs = std::max(m_backMs, atMs);
    if (AnyAway())
        return;
    // Both ends are copied before SetAwayFrom clears the span they come from.
    const qint64 from = std::max(*m_awayFromMs, m_timing.RunStartMs());
    const qint64 back = m_backMs;
    SetAwayFrom(std::nullopt);
    if (!m_timing.TimerRunning())
        return;
    // With the default threshold of 600000 ms, a span of exactly 600000 is asked about and one of
    // 599999 is not. A short span lifts the hold only when no question is open, since an open one
    // still needs its own.
    if (back - from >= m_settings.ThresholdMs)
        Ask(from, back);
    else if (!m_question)
        m_timing.SetUnconfirmedAwayFrom(std::nullopt);
}

void AwayWatch::OnTicked(qint64 elapsedMs)
{
    if (!m_settings.Ask)
        return;
    // Elapsed time counts from the run's start, so the sum is a clock reading that the sources can
    // compare with theirs.
    const qint64 nowMs = m_timing.RunStartMs() + elapsedMs;
    for (const Watched& watched : std::as_const(m_sources))
        if (Counts(watched.kind))
            watched.source->Poll(nowMs);
    // Checked after polling, because a poll can open or end the span through OnLeft and
    // OnReturned.
    if (!m_awayFromMs)
        return;
    const qint64 from = std::max(*m_awayFromMs, m_timing.RunStartMs());
    if (nowMs - from >= m_settings.ThresholdMs)
        HoldBackFrom(from);
}

void AwayWatch::OnStarted()
{
    // The sources that compare with their last reading start from this one, so that what
    // happened while nothing was timed is not taken for this run's.
    if (m_settings.Ask)
        for (const Watched& watched : std::as_const(m_sources))
            if (Counts(watched.kind))
                watched.source->Poll(m_timing.RunStartMs());
    emit AwayChanged();
}

void AwayWatch::OnStopped()
{
    // Only the question goes; a span under way stays, and a later run counts it from its own
    // start.
    CloseQuestion();
    emit AwayChanged();
}

void AwayWatch::Ask(qint64 fromMs, qint64 toMs)
{
    if (m_question) {
        // An open question of 1000 to 5000 joined by a span of 7000 to 9000 becomes 1000 to 9000,
        // including the time between.
        fromMs = std::min(fromMs, m_question->FromMs);
        toMs = std::max(toMs, m_question->ToMs);
    }
    const TRunningTask& running = m_timing.RunningTask();
    m_question = AwayQuestion{ running.TaskLogCode, running.TaskName, fromMs, toMs, m_timing.MomentAt(fromMs),
        m_timing.MomentAt(toMs) };
    m_timing.SetUnconfirmedAwayFrom(fromMs);
    emit Asked(*m_question);
}

void AwayWatch::HoldBackFrom(qint64 fromMs)
{
    // An unanswered question began earlier as a rule, and its start must not be lost to a later
    // span.
    m_timing.SetUnconfirmedAwayFrom(m_question ? std::min(m_question->FromMs, fromMs) : fromMs);
}

void AwayWatch::CloseQuestion()
{
    if (!m_question)
        return;
    // Reset before the signal, so listeners already find no open question.
    m_question.reset();
    emit QuestionClosed();
}

void AwayWatch::SetAwayFrom(std::optional<qint64> fromMs)
{
    if (fromMs == m_awayFromMs)
        return;
    // The latest return is cleared only when a new span opens; moving the start of a running span
    // keeps the returns already seen.
    if (!m_awayFromMs)
        m_backMs = 0;
    m_awayFromMs = fromMs;
    emit AwayChanged();
}
