// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/SignOfLife.h"

#include "core/store/DbTime.h"
#include "core/store/uDataBase.h"
#include "core/tracking/TimingSession.h"
#include "core/tracking/TrackingLog.h"

#include <QDir>
#include <QFile>
#include <QMap>

#include <algorithm>
#include <filesystem>
#include <utility>

namespace {

// Keeps a small key=value file about the running task, from which the next start can end an entry
// that was left open. SignOfLife writes it on the timing session's signals and removes it at a
// stop. After an unexpected end, FindUnexpectedEnd checks the record against the store and one of
// the KeepTime functions stores the end. Those leave the file in place, so ForgetUnexpectedEnd has
// to follow.
QByteArray Line(const char* key, const QByteArray& value)
{
    return QByteArray(key) + '=' + value + '\n';
}

QByteArray Instant(const QDateTime& moment)
{
    return QByteArray::number(moment.toMSecsSinceEpoch());
}

// Text that is no number yields 0 and so a valid moment in 1970: callers must go by ok, not by the
// date's validity.
QDateTime FromInstant(const QByteArray& text, bool* ok)
{
    const qint64 ms = text.toLongLong(ok);
    return QDateTime::fromMSecsSinceEpoch(ms);
}

} // namespace

QString SignOfLifeFile::PathIn(const QString& appPath)
{
    return appPath + QStringLiteral("/TEMP/SignOfLife.txt");
}

bool SignOfLifeFile::Write(const QString& path, const LastSignOfLife& record, QString* reason)
{
    // Percent-encoding keeps a line break in the task's name from splitting its line: "A = B" is
    // written as "A%20%3D%20B".
    const QByteArray bytes = Line("TaskLogCode", QByteArray::number(record.TaskLogCode))
        + Line("TaskCode", QByteArray::number(record.TaskCode))
        + Line("CategoryCode", QByteArray::number(record.CategoryCode))
        + Line("TaskName", record.TaskName.toUtf8().toPercentEncoding()) + Line("StartTime", Instant(record.StartTime))
        + Line("LastSeen", Instant(record.LastSeen))
        + (record.AwayFrom.isValid() ? Line("AwayFrom", Instant(record.AwayFrom)) : QByteArray());
    // Written beside and renamed over the record: a kill halfway leaves the old record whole. The
    // bytes reach the file only at the flush, where a full disk shows; a new file that did not
    // take them all is never renamed over the record.
    const QString fresh = path + QStringLiteral(".new");
    QFile file(fresh);
    const bool written
        = file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size() && file.flush();
    // Closed before the rename, since Windows does not rename a file that is held open; closing
    // can fail as well, so the error is read after it.
    file.close();
    if (!written || file.error() != QFileDevice::NoError) {
        if (reason)
            *reason = file.errorString();
        QFile::remove(fresh);
        return false;
    }
    std::error_code error;
    // Unlike QFile::rename, this replaces a file that already bears the name.
    std::filesystem::rename(QFile::encodeName(fresh).toStdString(), QFile::encodeName(path).toStdString(), error);
    if (error) {
        if (reason)
            *reason = QString::fromStdString(error.message());
        QFile::remove(fresh);
    }
    return !error;
}

std::optional<LastSignOfLife> SignOfLifeFile::Read(const QString& path)
{
    QFile file(path);
    // The size is checked before anything is read, so an oversized file is never loaded.
    if (!file.open(QIODevice::ReadOnly) || file.size() > 64 * 1024)
        return std::nullopt;
    QMap<QByteArray, QByteArray> values;
    for (const QByteArray& line : file.readAll().split('\n')) {
        // Cut at the first "="; the empty piece after the last line break has none and is passed
        // over.
        const qsizetype equals = line.indexOf('=');
        if (equals > 0)
            values.insert(line.left(equals), line.mid(equals + 1));
    }
    // One flag per field the record cannot do without. The task's name has none: a record without
    // it is still returned.
    bool ok[5] = {};
    LastSignOfLife record;
    record.TaskLogCode = values.value("TaskLogCode").toInt(&ok[0]);
    record.TaskCode = values.value("TaskCode").toInt(&ok[1]);
    record.CategoryCode = values.value("CategoryCode").toInt(&ok[2]);
    record.TaskName = QString::fromUtf8(QByteArray::fromPercentEncoding(values.value("TaskName")));
    record.StartTime = FromInstant(values.value("StartTime"), &ok[3]);
    record.LastSeen = FromInstant(values.value("LastSeen"), &ok[4]);
    for (bool fieldOk : ok)
        if (!fieldOk)
            return std::nullopt;
    // Written only while the user is away: a record without it, or with a damaged one, has none.
    bool awayOk = false;
    const QDateTime awayFrom = FromInstant(values.value("AwayFrom"), &awayOk);
    // Time away must begin within the run: with a start at 09:00 and a last sign at 10:00, 10:05
    // is ignored and the rest of the record kept.
    if (awayOk && awayFrom >= record.StartTime && awayFrom <= record.LastSeen)
        record.AwayFrom = awayFrom;
    return record;
}

// The session is held by reference and must outlive this object. A run already going at
// construction is not recorded by its ticks until the next Started.
SignOfLife::SignOfLife(const TimingSession& timing, const QString& appPath, QObject* parent)
    : QObject(parent)
    , m_timing(timing)
    , m_path(SignOfLifeFile::PathIn(appPath))
{
    connect(&timing, &TimingSession::Started, this, &SignOfLife::OnStarted);
    connect(&timing, &TimingSession::Ticked, this, &SignOfLife::OnTicked);
    connect(&timing, &TimingSession::Stopped, this, &SignOfLife::OnStopped);
    // The moment the user went away is kept at once, not at the next write.
    connect(&timing, &TimingSession::UnconfirmedAwayChanged, this, [this] {
        if (m_active)
            WriteNow();
    });
}

void SignOfLife::OnStarted(const TRunningTask&)
{
    // Set before the write: the session emits Started for a first run before it marks its timer
    // running, and WriteAt would otherwise turn the record away. A switch arrives as Stopped, then
    // Started, so the new entry gets a new record.
    m_active = true;
    WriteNow();
}

void SignOfLife::OnTicked(qint64 elapsedMs)
{
    // The tick's own reading: the clock is not read again for a record that is not yet due.
    const QDateTime now = m_timing.RunningTask().StartTime.addMSecs(elapsedMs);
    // With a write at 10:00:00, a tick at 10:00:28.9 passes and the one at 10:00:29.9 writes.
    if (m_active && m_lastWritten.msecsTo(now) >= kIntervalMs)
        WriteAt(now);
}

void SignOfLife::OnStopped()
{
    m_active = false;
    QFile::remove(m_path);
}

void SignOfLife::WriteNow()
{
    // The start plus the measured time: a wall clock set back never puts it before the start.
    WriteAt(m_timing.MeasuredNow());
}

void SignOfLife::WriteAt(const QDateTime& lastSeen)
{
    if (!m_timing.TimerRunning() && !m_active)
        return;
    const TRunningTask& running = m_timing.RunningTask();
    // Noted before the outcome is known, so after a failure the ticks wait the full interval
    // instead of trying again every second.
    m_lastWritten = lastSeen;
    const std::optional<qint64> awayFrom = m_timing.UnconfirmedAwayFrom();
    // The session holds the time away as a monotonic reading, which a later run could not place;
    // the record takes the moment it stands for.
    const LastSignOfLife record{ running.TaskLogCode, running.TaskCode, running.CategoryCode, running.TaskName,
        running.StartTime, m_lastWritten, awayFrom ? m_timing.MomentAt(*awayFrom) : QDateTime() };
    QString reason;
    if (SignOfLifeFile::Write(m_path, record, &reason)) {
        m_failing = false;
        return;
    }
    qCWarning(lcTracking) << "the sign of life could not be written to" << m_path << reason;
    // exchange hands back the old flag: of three failures in a row only the first emits, and a
    // success rearms it.
    if (!std::exchange(m_failing, true))
        emit WriteFailed(m_path, reason);
}

std::optional<LastSignOfLife> FindUnexpectedEnd(TVelorinDataBase& store, const QString& appPath)
{
    const QString path = SignOfLifeFile::PathIn(appPath);
    if (!QFile::exists(path))
        return std::nullopt;
    const std::optional<LastSignOfLife> record = SignOfLifeFile::Read(path);
    const std::optional<TaskLogRow> entry
        = record ? store.FindRunningEntry(record->TaskLogCode) : std::optional<TaskLogRow>();
    // The entry's code alone does not prove a match: the entry must still be open, with the same
    // task and start. The starts are compared as the store's text, so a difference which that text
    // does not show does not count.
    if (!entry || entry->end != entry->start || entry->taskCode != record->TaskCode
        || DbTime::ToText(entry->start) != DbTime::ToText(record->StartTime)) {
        // An unreadable record ends up here too, as it yields no entry.
        ForgetUnexpectedEnd(appPath);
        return std::nullopt;
    }
    return record;
}

void KeepTimeUntilLastSeen(TVelorinDataBase& store, const LastSignOfLife& record)
{
    store.EndTaskLogAt(record.TaskLogCode, { record.StartTime, record.TaskCode, record.CategoryCode }, record.LastSeen);
}

void KeepTimeUntilAway(TVelorinDataBase& store, const LastSignOfLife& record)
{
    // With a start at 09:00, away from 09:40 and last seen at 10:05, the entry ends at 09:40.
    // Without time away this does the same as KeepTimeUntilLastSeen.
    const QDateTime end = record.AwayFrom.isValid() ? std::max(record.AwayFrom, record.StartTime) : record.LastSeen;
    store.EndTaskLogAt(record.TaskLogCode, { record.StartTime, record.TaskCode, record.CategoryCode }, end);
}

void ForgetUnexpectedEnd(const QString& appPath)
{
    QFile::remove(SignOfLifeFile::PathIn(appPath));
}
