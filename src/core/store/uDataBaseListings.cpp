// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/BulkReader.h"
#include "core/store/DbTime.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/TaskFilter.h"
#include "core/store/WallClock.h"
#include "core/store/uDataBase.h"

#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <algorithm>

// The lists the panels, dialogs, charts and the export show. A day span runs from 00:00:00.000 of
// its first day to 23:59:59.999 of its last, both included, and an entry belongs to the day it
// starts on.

namespace {

void BindDaySpan(QSqlQuery& query, const QDate& firstDay, const QDate& lastDay)
{
    query.bindValue(QStringLiteral(":StartTime1"), DbTime::ToText(DbTime::DayStart(firstDay)));
    query.bindValue(QStringLiteral(":StartTime2"), DbTime::ToText(DbTime::DayLastSecond(lastDay)));
}

// Column positions looked up once by name: "Select *" gives the columns in the table's own
// order, which an upgraded table may not share with a new one.
int Column(const QSqlQuery& query, const char* name)
{
    return query.record().indexOf(QLatin1String(name));
}

// Code and name of every row of a statement whose first two columns are those.
QHash<qint64, QString> NamesByCode(const QSqlDatabase& db, const char* sql)
{
    BulkReader reader(db, sql);
    QHash<qint64, QString> names;
    while (reader.Next())
        names.insert(reader.Int64(0), reader.Text(1));
    return names;
}

// The entries of a query that selects Code, TaskCode, CategoryCode, StartTime, EndTime, StartInstant
// and EndInstant, in its order.
QVector<TaskLogRow> ReadTaskLogs(QSqlQuery& query)
{
    QueryExec::Run(query);
    QVector<TaskLogRow> rows;
    while (QueryExec::Next(query))
        rows.append({ query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
            DbTime::StoredMoment(query.value(5), query.value(3)), DbTime::StoredMoment(query.value(6), query.value(4)),
            query.value(7).toString() });
    query.finish();
    return rows;
}

} // namespace

QVector<CategoryRow> TVelorinDataBase::ReadCategories(const QString& sql)
{
    QSqlQuery& query = Prepared(sql);
    QueryExec::Run(query);
    const int code = Column(query, "Code"), selected = Column(query, "Selected"), name = Column(query, "CategoryName"),
              sortOrder = Column(query, "SortOrder"), fontColor = Column(query, "FontColor");
    QVector<CategoryRow> rows;
    while (QueryExec::Next(query))
        rows.append({ query.value(code).toInt(), query.value(selected).toBool(), query.value(name).toString(),
            query.value(sortOrder).toInt(), query.value(fontColor).toString() });
    query.finish();
    return rows;
}

QVector<TaskRow> TVelorinDataBase::ReadTasks(QSqlQuery& query)
{
    QueryExec::Run(query);
    const int code = Column(query, "Code"), name = Column(query, "TaskName"),
              categoryCode = Column(query, "CategoryCode"), sortOrder = Column(query, "SortOrder");
    QVector<TaskRow> rows;
    while (QueryExec::Next(query))
        rows.append({ query.value(code).toInt(), query.value(name).toString(), query.value(categoryCode).toInt(),
            query.value(sortOrder).toInt() });
    query.finish();
    return rows;
}

QVector<CategoryRow> TVelorinDataBase::CategoriesBySortOrder()
{
    return ReadCategories(QStringLiteral("Select * From \"Category.DAT\" Order By SortOrder Asc, Code Asc"));
}

QVector<CategoryRow> TVelorinDataBase::CategoriesInTableOrder()
{
    return ReadCategories(QStringLiteral("Select * From \"Category.DAT\" Order By Code Asc"));
}

QVector<TaskRow> TVelorinDataBase::TasksOfTickedCategories(const QVector<int>& tickedCategoryCodes)
{
    // The filter writes in codes formatted from ints; every other value of the store is bound.
    // Not kept among the prepared statements: each set of ticks makes a statement of its own.
    m_session.RequireOpen();
    QSqlQuery query(Connection());
    query.setForwardOnly(true);
    // Tasks of equal SortOrder (new ones have 0) come in the order they were added.
    const QString sql = QStringLiteral("Select * From \"TaskList.DAT\"") + TaskFilterText(tickedCategoryCodes)
        + QStringLiteral(", Code ASC");
    if (!query.prepare(sql))
        throw StoreError(query.lastError().text());
    return ReadTasks(query);
}

QVector<TaskRow> TVelorinDataBase::TasksOfCategory(int categoryCode)
{
    QSqlQuery& query
        = Prepared(QStringLiteral("Select * From \"TaskList.DAT\" Where CategoryCode=:CategoryCode Order By Code Asc"));
    query.bindValue(QStringLiteral(":CategoryCode"), categoryCode);
    return ReadTasks(query);
}

QVector<NamedTask> TVelorinDataBase::ReadNamedTasks(QSqlQuery& query)
{
    QueryExec::Run(query);
    QVector<NamedTask> rows;
    while (QueryExec::Next(query))
        rows.append(
            { query.value(0).toInt(), query.value(1).toString(), query.value(2).toInt(), query.value(3).toString() });
    query.finish();
    return rows;
}

QVector<NamedTask> TVelorinDataBase::NamedTasks()
{
    return ReadNamedTasks(Prepared(QStringLiteral("Select t.Code, t.TaskName, t.CategoryCode, c.CategoryName "
                                                  "From \"TaskList.DAT\" t Join \"Category.DAT\" c "
                                                  "On c.Code=t.CategoryCode Order By c.Code Asc, t.Code Asc")));
}

// The newest entry is the last one in the index on StartTime; its task may have lost its project
// (then it is no task that can be started).
std::optional<NamedTask> TVelorinDataBase::LastTimedTask()
{
    const QVector<NamedTask> rows
        = ReadNamedTasks(Prepared(QStringLiteral("Select t.Code, t.TaskName, t.CategoryCode, c.CategoryName "
                                                 "From (Select TaskCode From \"TaskLog.DAT\" "
                                                 "Order By StartTime Desc, Code Desc Limit 1) l "
                                                 "Join \"TaskList.DAT\" t On t.Code=l.TaskCode "
                                                 "Join \"Category.DAT\" c On c.Code=t.CategoryCode")));
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first();
}

QVector<TaskLogRow> TVelorinDataBase::TaskLogsStartingFrom(const QDateTime& from)
{
    QSqlQuery& query = Prepared(QStringLiteral("Select Code, TaskCode, CategoryCode, StartTime, EndTime, "
                                               "StartInstant, EndInstant, Note "
                                               "From \"TaskLog.DAT\" Where StartTime>=:StartTime "
                                               "Order By StartTime Desc, Code Desc"));
    query.bindValue(QStringLiteral(":StartTime"), DbTime::ToText(from));
    return ReadTaskLogs(query);
}

// One range of the index on StartTime, read backwards, so no sort; each row is read for its note.
QVector<TaskLogRow> TVelorinDataBase::TaskLogsOfDay(const QDate& day)
{
    QSqlQuery& query = Prepared(QStringLiteral("Select Code, TaskCode, CategoryCode, StartTime, EndTime, "
                                               "StartInstant, EndInstant, Note "
                                               "From \"TaskLog.DAT\" Where StartTime Between :StartTime1 And "
                                               ":StartTime2 Order By StartTime Desc, Code Desc"));
    BindDaySpan(query, day, day);
    return ReadTaskLogs(query);
}

QHash<int, QString> TVelorinDataBase::TaskLogNotes(const QDate& firstDay, const QDate& lastDay)
{
    // Read from the index of the entries with a note alone.
    QSqlQuery& query = Prepared(QStringLiteral("Select Code, Note From \"TaskLog.DAT\" "
                                               "Where Note <> '' And StartTime Between :StartTime1 And :StartTime2"));
    BindDaySpan(query, firstDay, lastDay);
    QueryExec::Run(query);
    QHash<int, QString> notes;
    while (QueryExec::Next(query))
        notes.insert(query.value(0).toInt(), query.value(1).toString());
    query.finish();
    return notes;
}

QVector<TaskTotal> TVelorinDataBase::TaskTotals(const QDate& firstDay, const QDate& lastDay)
{
    // One range of the index on (TaskCode, StartTime, EndTime) per task: no grouping sort is
    // needed. Durations are summed from the instants, so a daylight-saving change counts real
    // time. A task without entries in the span sums to NULL and is left out; so are entries whose
    // task no longer exists. Materialized, so that the engine sums once rather than again for the
    // filter and the order.
    // clang-format off
    QSqlQuery& query = Prepared(QStringLiteral(
        "With T As MATERIALIZED (Select B.Code, B.TaskName, "
        "(Select SUM(" VELORIN_SQL_DURATION_MS("A.EndInstant", "A.StartInstant") ") From \"TaskLog.DAT\" A "
        "Where A.TaskCode=B.Code And A.StartTime Between :StartTime1 And :StartTime2) As DurationTime "
        "From \"TaskList.DAT\" B) "
        "Select Code, TaskName, DurationTime From T "
        "Where DurationTime Is Not Null Order By DurationTime Desc, Code Asc"));
    // clang-format on
    BindDaySpan(query, firstDay, lastDay);
    QueryExec::Run(query);
    QVector<TaskTotal> rows;
    while (QueryExec::Next(query))
        rows.append({ query.value(0).toInt(), query.value(1).toString(), query.value(2).toLongLong() });
    query.finish();
    return rows;
}

QVector<DayTotal> TVelorinDataBase::TaskDayTotals(int taskCode, const QDate& firstDay, const QDate& lastDay)
{
    // clang-format off
    QSqlQuery& query = Prepared(QStringLiteral(
        "Select date(A.StartTime) As GroupDate, "
        "SUM(" VELORIN_SQL_DURATION_MS("A.EndInstant", "A.StartInstant") ") As DurationTime "
        "From \"TaskLog.DAT\" A, \"TaskList.DAT\" B "
        "Where A.TaskCode=:TaskCode And A.StartTime Between :StartTime1 And :StartTime2 And A.TaskCode=B.Code "
        "Group By GroupDate Order By GroupDate Asc"));
    // clang-format on
    query.bindValue(QStringLiteral(":TaskCode"), taskCode);
    BindDaySpan(query, firstDay, lastDay);
    QueryExec::Run(query);
    QVector<DayTotal> rows;
    while (QueryExec::Next(query))
        rows.append({ QDate::fromString(query.value(0).toString(), Qt::ISODate), query.value(1).toLongLong() });
    query.finish();
    return rows;
}

QVector<ExportRow> TVelorinDataBase::ExportRows(const QDate& firstDay, const QDate& lastDay)
{
    // The entries come from the covering index alone, in start order; the names of their tasks and
    // projects are looked up in memory, and an entry whose task or project no longer exists is
    // left out, as a join would. The times are read as stored and each duration is the difference
    // of the instants, real time across a change of the clocks; an entry without instants falls
    // back to its texts. For a year of entries, two lookups per row and the engine's date
    // arithmetic cost more than everything else. Read through BulkReader: each row's columns
    // are read as numbers and bytes, and a name's text is shared by all rows of its task.
    m_session.RequireOpen();
    const QHash<qint64, QString> taskNames = NamesByCode(Connection(), "Select Code, TaskName From \"TaskList.DAT\"");
    const QHash<qint64, QString> projectNames
        = NamesByCode(Connection(), "Select Code, CategoryName From \"Category.DAT\"");
    const QHash<int, QString> notes = TaskLogNotes(firstDay, lastDay);
    BulkReader entries(Connection(),
        "Select TaskCode, CategoryCode, StartTime, EndTime, "
        "StartInstant, EndInstant, Code From \"TaskLog.DAT\" "
        "Where StartTime Between :StartTime1 And :StartTime2 "
        "Order By StartTime Asc, Code Asc");
    entries.Bind(":StartTime1", DbTime::ToText(DbTime::DayStart(firstDay)));
    entries.Bind(":StartTime2", DbTime::ToText(DbTime::DayLastSecond(lastDay)));
    QVector<ExportRow> rows;
    while (entries.Next()) {
        const auto task = taskNames.constFind(entries.Int64(0));
        const auto project = projectNames.constFind(entries.Int64(1));
        if (task == taskNames.cend() || project == projectNames.cend())
            continue;
        const WallClock start = StoredWallClock(entries.Utf8(2));
        const WallClock end = StoredWallClock(entries.Utf8(3));
        const qint64 durationMs = entries.IsNull(4) || entries.IsNull(5)
            ? WallClockMsTo(start, end)
            : std::max<qint64>(0, entries.Int64(5) - entries.Int64(4));
        const QString note = notes.isEmpty() ? QString() : notes.value(int(entries.Int64(6)));
        rows.append({ *task, start, end, durationMs, *project, note });
    }
    return rows;
}
