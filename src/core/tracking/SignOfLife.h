// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QObject>
#include <QString>

#include <optional>

class TimingSession;
class TVelorinDataBase;
struct TRunningTask;

// The running task's last sign of life, kept in TEMP/ so that a crash, a kill or a power cut
// costs at most half a minute of timed time: the next start offers to keep the time up to it.
struct LastSignOfLife {
    int TaskLogCode = 0;
    int TaskCode = 0;
    int CategoryCode = 0;
    QString TaskName;
    QDateTime StartTime;
    QDateTime LastSeen;
    // Since when the user had been away, not yet asked about; invalid when they were not.
    QDateTime AwayFrom;
};

namespace SignOfLifeFile {

QString PathIn(const QString& appPath);
// Replaces the record in one rename; never synced to disk, so that timing costs no disk sync. A
// record that cannot be written whole (a full disk, an unwritable folder) leaves the one before
// as it was; reason then says why.
bool Write(const QString& path, const LastSignOfLife& record, QString* reason = nullptr);
// The record, or nothing when the file is missing or unreadable.
std::optional<LastSignOfLife> Read(const QString& path);

} // namespace SignOfLifeFile

// Listens to the timing session and keeps the record: written at a start and then at the first
// tick at least 29 s after the last write, so that it is never more than 30 s old; removed when
// the task is stopped (Exit too stops it first). A record that cannot be written is logged and told once through
// WriteFailed; the tick and its drawing never wait for it or fail with it.
class SignOfLife : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kIntervalMs = 29'000;

    SignOfLife(const TimingSession& timing, const QString& appPath, QObject* parent = nullptr);

    QString Path() const { return m_path; }
    // Writes the record now (the program ends while the running task's end cannot be stored).
    void WriteNow();

signals:
    // The record could not be written: until a write succeeds, a crash keeps no more than the last
    // record holds (nothing, when none was written). Emitted at the first failure, and again only
    // after a write has succeeded in between: not at each of the failures that follow.
    void WriteFailed(const QString& path, const QString& reason);

private:
    void OnStarted(const TRunningTask& running);
    void OnTicked(qint64 elapsedMs);
    void OnStopped();
    void WriteAt(const QDateTime& lastSeen);

    const TimingSession& m_timing;
    QString m_path;
    bool m_active = false;
    QDateTime m_lastWritten;
    bool m_failing = false;
};

// What the next start finds: the record of a run that ended unexpectedly, when its entry is still
// as the program wrote it at the start (end equal to start, task still there). A record that no
// longer fits its entry is removed.
std::optional<LastSignOfLife> FindUnexpectedEnd(TVelorinDataBase& store, const QString& appPath);
// Yes: the entry ends at the last sign of life (never before its start), split at midnight.
void KeepTimeUntilLastSeen(TVelorinDataBase& store, const LastSignOfLife& record);
// The time away is left out: the entry ends where it began (never before its start).
void KeepTimeUntilAway(TVelorinDataBase& store, const LastSignOfLife& record);
// The question has been answered: the record is removed, so that it is asked once.
void ForgetUnexpectedEnd(const QString& appPath);
