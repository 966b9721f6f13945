// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QString>

#include <optional>

class AwaySource;
class TimingSession;
struct TRunningTask;

// What the user is asked once they are back: they were away from `from` to `to` while the task
// was timed. The readings of the monotonic clock place the span on the run; the date-times are
// where the run puts them.
struct AwayQuestion {
    int TaskLogCode = 0;
    QString TaskName;
    qint64 FromMs = 0;
    qint64 ToMs = 0;
    QDateTime From;
    QDateTime To;

    qint64 LengthMs() const { return ToMs - FromMs; }
};

Q_DECLARE_METATYPE(AwayQuestion)

struct AwaySettings {
    bool Ask = true;
    qint64 ThresholdMs = 10 * 60'000;
    bool SuspendAndLock = true; // sleep and a locked session count as away, besides no input
};

// Decides when the user was away while a task was timed, from any number of sources: the user is
// away from the earliest moment a source says they left until no source says they are still
// away. A span of at least the threshold, within the run, is asked about once the user is back;
// a span that comes before the answer widens the open question rather than asking again. From
// the moment a span reaches the threshold until it is answered, the timing session ends the run
// where the span began (see TimingSession::SetUnconfirmedAwayFrom).
class AwayWatch : public QObject {
    Q_OBJECT
public:
    enum class Kind { Idle, SuspendOrLock };

    explicit AwayWatch(TimingSession& timing, QObject* parent = nullptr);

    void SetSettings(const AwaySettings& settings);
    const AwaySettings& Settings() const { return m_settings; }
    // The source is polled at the tick and heard from while a task is timed; it is not owned.
    void AddSource(AwaySource& source, Kind kind);

    const std::optional<AwayQuestion>& OpenQuestion() const { return m_question; }
    // Since when the user is away while a task is timed, as the run places it.
    std::optional<QDateTime> AwaySince() const;

    // The answers. Keep counts the time away as work. StopAtAwayStart ends the run where the time
    // away began. ContinueWithoutAway ends it there and starts a new entry of the same task now.
    // A store failure is thrown as the stop's; the question then stays open.
    void Keep();
    void StopAtAwayStart();
    void ContinueWithoutAway();

signals:
    // A question to ask, or the open one widened.
    void Asked(const AwayQuestion& question);
    // The open question was answered or has no run left to answer for.
    void QuestionClosed();
    // The user went away or came back while a task is timed (the tray's tooltip says since when).
    void AwayChanged();

private:
    struct Watched {
        AwaySource* source;
        Kind kind;
    };

    bool Counts(Kind kind) const;
    bool AnyAway() const;
    void OnLeft(Kind kind, qint64 atMs);
    void OnReturned(Kind kind, qint64 atMs);
    void OnTicked(qint64 elapsedMs);
    void OnStarted();
    void OnStopped();
    void Ask(qint64 fromMs, qint64 toMs);
    void HoldBackFrom(qint64 fromMs);
    void CloseQuestion();
    void SetAwayFrom(std::optional<qint64> fromMs);

    TimingSession& m_timing;
    AwaySettings m_settings;
    QList<Watched> m_sources;
    std::optional<qint64> m_awayFromMs; // the span under way, while any source says away
    qint64 m_backMs = 0; // the latest return within it
    std::optional<AwayQuestion> m_question;
};
