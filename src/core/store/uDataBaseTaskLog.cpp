// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/DbTime.h"
#include "core/store/MidnightSplit.h"
#include "core/store/NameRule.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"
#include "core/store/uDataBase.h"

#include <QSqlQuery>

#include <algorithm>

// Time entries ("TaskLog.DAT"). An entry that crosses midnight is split into one row per day,
// and all rows of one split are written in one transaction: all of them or none.

namespace {

// Binds a piece's start and end, each as local-time text and as an instant. Neither form of the end
// is stored before its start: a run across the change to winter time ends, as text, where it
// began (02:59:48 to 02:00:10 would read as an hour backwards), while its instants keep the
// true time.
void BindSpan(QSqlQuery& query, const TimeSpan& span)
{
    const QString startText = DbTime::ToText(span.start);
    const qint64 startInstant = DbTime::Instant(span.start);
    query.bindValue(QStringLiteral(":StartTime"), startText);
    query.bindValue(QStringLiteral(":EndTime"), std::max(DbTime::ToText(span.end), startText));
    query.bindValue(QStringLiteral(":StartInstant"), startInstant);
    query.bindValue(QStringLiteral(":EndInstant"), std::max(DbTime::Instant(span.end), startInstant));
}

// A note as stored: one line without the blanks around it, NULL for none. Refused rather than cut
// when it is too long, as names are.
QString StoredNote(const QString& note)
{
    const QString line = NameRule::SingleLine(note).trimmed();
    if (NameRule::CharacterCount(line) > TVelorinDataBase::MaxNoteLength)
        throw StoreError(
            QStringLiteral("The note is too long (max %1 characters)").arg(TVelorinDataBase::MaxNoteLength));
    return line;
}

void BindNote(QSqlQuery& query, const QString& storedNote)
{
    query.bindValue(QStringLiteral(":Note"), storedNote.isEmpty() ? QVariant() : QVariant(storedNote));
}

} // namespace

int TVelorinDataBase::InsertTaskLogRow(int taskCode, int categoryCode, const TimeSpan& span, const QString& note)
{
    QSqlQuery& query = Prepared(QStringLiteral(
        "Insert Into \"TaskLog.DAT\" (TaskCode,CategoryCode,StartTime,EndTime,StartInstant,EndInstant,Note) "
        "Values(:TaskCode,:CategoryCode,:StartTime,:EndTime,:StartInstant,:EndInstant,:Note)"));
    query.bindValue(QStringLiteral(":TaskCode"), taskCode);
    query.bindValue(QStringLiteral(":CategoryCode"), categoryCode);
    BindSpan(query, span);
    BindNote(query, note);
    QueryExec::Run(query);
    return query.lastInsertId().toInt();
}

void TVelorinDataBase::UpdateTaskLogRow(
    int taskLogCode, int taskCode, int categoryCode, const TimeSpan& span, const QString& note)
{
    QSqlQuery& query = Prepared(QStringLiteral("Update \"TaskLog.DAT\" Set TaskCode=:TaskCode, "
                                               "CategoryCode=:CategoryCode, StartTime=:StartTime, EndTime=:EndTime, "
                                               "StartInstant=:StartInstant, EndInstant=:EndInstant, Note=:Note "
                                               "Where Code=:TaskLogCode"));
    query.bindValue(QStringLiteral(":TaskCode"), taskCode);
    query.bindValue(QStringLiteral(":CategoryCode"), categoryCode);
    BindSpan(query, span);
    BindNote(query, note);
    query.bindValue(QStringLiteral(":TaskLogCode"), taskLogCode);
    QueryExec::Run(query);
}

void TVelorinDataBase::SetTaskLogSpan(int code, const TimeSpan& span)
{
    QSqlQuery& query = Prepared(QStringLiteral("Update \"TaskLog.DAT\" Set StartTime=:StartTime, EndTime=:EndTime, "
                                               "StartInstant=:StartInstant, EndInstant=:EndInstant Where Code=:Code"));
    BindSpan(query, span);
    query.bindValue(QStringLiteral(":Code"), code);
    QueryExec::Run(query);
}

int TVelorinDataBase::InsertTaskLogPieces(
    int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end, const QString& note)
{
    int lastCode = 0;
    for (const TimeSpan& piece : SplitAtMidnight(start, end))
        lastCode = InsertTaskLogRow(taskCode, categoryCode, piece, note);
    return lastCode;
}

QString TVelorinDataBase::TaskLogNote(int code)
{
    return TextOfCode(QStringLiteral("Select Note From \"TaskLog.DAT\" Where Code=:Code"), code);
}

int TVelorinDataBase::InsertTaskLog(
    int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end, const QString& note)
{
    const QString storedNote = StoredNote(note);
    Transaction transaction(Connection());
    const int lastCode = InsertTaskLogPieces(taskCode, categoryCode, start, end, storedNote);
    transaction.Commit();
    m_changes.NotifyEntries();
    return lastCode;
}

int TVelorinDataBase::StartTaskLog(int taskCode, int categoryCode, const QDateTime& at)
{
    return InsertTaskLogRow(taskCode, categoryCode, { at, at });
}

void TVelorinDataBase::UpdateTaskLog(int taskLogCode, int taskCode, int categoryCode, const QDateTime& start,
    const QDateTime& end, const std::optional<QString>& note)
{
    // The edited row keeps its code and becomes the last day's piece; earlier days get new rows.
    const QVector<TimeSpan> pieces = SplitAtMidnight(start, end);
    const QString givenNote = note ? StoredNote(*note) : QString();
    Transaction transaction(Connection());
    const QString storedNote = note ? givenNote : TaskLogNote(taskLogCode);
    for (qsizetype i = 0; i + 1 < pieces.size(); ++i)
        InsertTaskLogRow(taskCode, categoryCode, pieces[i], storedNote);
    UpdateTaskLogRow(taskLogCode, taskCode, categoryCode, pieces.last(), storedNote);
    transaction.Commit();
    m_changes.NotifyEntries();
}

QDateTime TVelorinDataBase::WriteTaskLogEnd(int code, const RunningEntry& running, const QDateTime& at)
{
    // Never an end before the start: an old record of the last sign of life may hold one.
    const QDateTime end = std::max(at, running.startTime);
    const QVector<TimeSpan> pieces = SplitAtMidnight(running.startTime, end);
    // The running row becomes the first piece; the later days' pieces carry its note.
    SetTaskLogSpan(code, pieces.first());
    const QString note = pieces.size() > 1 ? TaskLogNote(code) : QString();
    for (qsizetype i = 1; i < pieces.size(); ++i)
        InsertTaskLogRow(running.taskCode, running.categoryCode, pieces[i], note);
    return end;
}

QDateTime TVelorinDataBase::EndTaskLogAt(int code, const RunningEntry& running, const QDateTime& at)
{
    Transaction transaction(Connection());
    const QDateTime end = WriteTaskLogEnd(code, running, at);
    transaction.Commit();
    return end;
}

SwitchedEntries TVelorinDataBase::SwitchTaskLog(int code, const RunningEntry& running, const QDateTime& at,
    int taskCode, int categoryCode, const QDateTime& nextStart)
{
    // One commit, so one wait for the disk.
    Transaction transaction(Connection());
    const QDateTime end = WriteTaskLogEnd(code, running, at);
    const QDateTime start = nextStart.isValid() ? std::max(end, nextStart) : end;
    const int newCode = InsertTaskLogPieces(taskCode, categoryCode, start, start);
    transaction.Commit();
    return { end, newCode, start };
}

void TVelorinDataBase::DeleteTaskLog(int code)
{
    Transaction transaction(Connection());
    RunWithCode(QStringLiteral("Delete From \"TaskLog.DAT\" Where Code=:Code"), code);
    transaction.Commit();
    m_changes.NotifyEntries();
}

bool TVelorinDataBase::RunningEntryExists(int taskLogCode)
{
    QSqlQuery& query = Prepared(QStringLiteral("Select 1 From \"TaskLog.DAT\" Log Join \"TaskList.DAT\" Task "
                                               "On Task.Code=Log.TaskCode Where Log.Code=:Code"));
    query.bindValue(QStringLiteral(":Code"), taskLogCode);
    // Asked only before the running entry's end is written: a lock met here keeps that write out.
    return QueryExec::FirstValueBeforeWrite(query, QStringLiteral("Could not write to \"TaskLog.DAT\"")).isValid();
}

std::optional<TaskLogRow> TVelorinDataBase::FindRunningEntry(int taskLogCode)
{
    QSqlQuery& query = Prepared(
        QStringLiteral("Select Log.Code, Log.TaskCode, Log.CategoryCode, Log.StartTime, Log.EndTime, "
                       "Log.StartInstant, Log.EndInstant, Log.Note From \"TaskLog.DAT\" Log Join \"TaskList.DAT\" Task "
                       "On Task.Code=Log.TaskCode Where Log.Code=:Code"));
    query.bindValue(QStringLiteral(":Code"), taskLogCode);
    QueryExec::Run(query);
    std::optional<TaskLogRow> row;
    if (QueryExec::Next(query))
        row = TaskLogRow{ query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
            DbTime::StoredMoment(query.value(5), query.value(3)), DbTime::StoredMoment(query.value(6), query.value(4)),
            query.value(7).toString() };
    query.finish();
    return row;
}

QHash<int, qint64> TVelorinDataBase::TaskDurations(const QDateTime& first, const QDateTime& last)
{
    // The day's few entries come from the index on StartTime; the grouping sorts only them.
    QSqlQuery& query = Prepared(QStringLiteral("Select TaskCode, SUM(" VELORIN_SQL_DURATION_MS(
        "EndInstant", "StartInstant") ") From \"TaskLog.DAT\" "
                                      "Where StartTime>=:StartDate And StartTime<=:EndDate Group By TaskCode"));
    query.bindValue(QStringLiteral(":StartDate"), DbTime::ToText(first));
    query.bindValue(QStringLiteral(":EndDate"), DbTime::ToText(last));
    QueryExec::Run(query);
    QHash<int, qint64> durations;
    while (QueryExec::Next(query))
        durations.insert(query.value(0).toInt(), query.value(1).toLongLong());
    query.finish();
    return durations;
}
