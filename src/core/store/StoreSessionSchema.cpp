// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Clock.h"
#include "core/store/Backup.h"
#include "core/store/DbTime.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/StoreSession.h"
#include "core/store/Transaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

#include <algorithm>
#include <utility>
#include <vector>

// The current layout. Tables of an older layout are brought up by UpgradeTables, which adds each
// missing column with its default; a column is never removed or changed.

namespace {

struct Column {
    const char* name;
    const char* definition; // type and default, as CREATE TABLE and ALTER TABLE ADD COLUMN take it
    bool added = false; // added after the first layout: the upgrade adds it where it is missing
};

struct Table {
    const char* name;
    std::vector<Column> columns;
};

const Table kCategory{ "Category.DAT",
    {
        { "Code", "INTEGER PRIMARY KEY AUTOINCREMENT" },
        { "Selected", "BOOLEAN" },
        { "CategoryName", "VARCHAR(255) NOT NULL" },
        { "SortOrder", "INT DEFAULT 0", true },
        { "FontColor", "CHAR(9) DEFAULT 'clBlack'", true },
        { "BackColor", "CHAR(9) DEFAULT 'clWhite'", true },
    } };

const Table kTaskList{ "TaskList.DAT",
    {
        { "Code", "INTEGER PRIMARY KEY AUTOINCREMENT" },
        { "TaskName", "VARCHAR(255) NOT NULL" },
        { "CategoryCode", "INT NOT NULL" },
        { "SortOrder", "INT DEFAULT 0", true },
    } };

const Table kTaskLog{ "TaskLog.DAT",
    {
        { "Code", "INTEGER PRIMARY KEY AUTOINCREMENT" },
        { "TaskCode", "INT NOT NULL" },
        { "CategoryCode", "INT NOT NULL" },
        { "StartTime", "DATETIME NOT NULL" },
        { "EndTime", "DATETIME NOT NULL" },
        // The instants of StartTime and EndTime in UTC milliseconds: durations and sums are taken
        // from them, so that daylight saving changes none.
        { "StartInstant", "INTEGER", true },
        { "EndInstant", "INTEGER", true },
        // What the user noted on the entry, one line; NULL for none.
        { "Note", "TEXT", true },
    } };

QString CreateStatement(const Table& table)
{
    QStringList columns;
    for (const Column& column : table.columns)
        columns << QLatin1String(column.name) + QLatin1Char(' ') + QLatin1String(column.definition);
    return QStringLiteral("CREATE TABLE \"%1\" (%2)")
        .arg(QLatin1String(table.name), columns.join(QStringLiteral(", ")));
}

QStringList ColumnsOf(QSqlDatabase& db, const QString& table)
{
    QSqlQuery query(db);
    // The pragma takes no bound value; the name is one of the program's own three tables.
    if (!query.exec(QStringLiteral("PRAGMA table_info(\"%1\")").arg(table)))
        throw StoreError(query.lastError().text());
    QStringList names;
    while (QueryExec::Next(query))
        names << query.value(1).toString();
    if (names.isEmpty())
        throw StoreError(QStringLiteral("no such table: %1").arg(table));
    return names;
}

std::vector<const Column*> MissingColumns(QSqlDatabase& db, const Table& table)
{
    const QStringList existing = ColumnsOf(db, QLatin1String(table.name));
    std::vector<const Column*> missing;
    for (const Column& column : table.columns)
        if (column.added && !existing.contains(QLatin1String(column.name), Qt::CaseInsensitive))
            missing.push_back(&column);
    return missing;
}

void AddMissingColumns(QSqlDatabase& db, const Table& table)
{
    const std::vector<const Column*> missing = MissingColumns(db, table);
    if (missing.empty())
        return;

    Transaction transaction(db);
    for (const Column* column : missing) {
        QSqlQuery query(db);
        const QString sql
            = QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2 %3")
                  .arg(QLatin1String(table.name), QLatin1String(column->name), QLatin1String(column->definition));
        if (!query.exec(sql))
            throw StoreError(query.lastError().text());
    }
    transaction.Commit();
}

struct EntryInstants {
    int code;
    qint64 start;
    qint64 end;
    QString endText; // empty: the stored text stands
};

// An entry stored without instants (by an older layout or another program) gets them from its
// texts. An end text that reads as earlier than its start (a run across the change to winter
// time) was the repeated hour's second occurrence; an end that is still earlier is made its start.
EntryInstants InstantsOf(int code, const QString& startText, const QString& endText)
{
    const qint64 start = DbTime::InstantOfText(startText);
    const DbTime::Occurrences end = DbTime::InstantsOfText(endText);
    const qint64 endInstant = end.first >= start ? end.first : std::max(end.last, start);
    return { code, start, endInstant, endText < startText ? startText : QString() };
}

void FillInstants(QSqlDatabase& db)
{
    QSqlQuery select(db);
    select.setForwardOnly(true);
    if (!select.exec(QStringLiteral("SELECT Code, StartTime, EndTime FROM \"TaskLog.DAT\" "
                                    "WHERE StartInstant IS NULL OR EndInstant IS NULL")))
        throw StoreError(select.lastError().text());
    std::vector<EntryInstants> entries;
    while (QueryExec::Next(select))
        entries.push_back(InstantsOf(select.value(0).toInt(), select.value(1).toString(), select.value(2).toString()));
    select.finish();
    if (entries.empty())
        return;

    Transaction transaction(db);
    QSqlQuery update(db);
    if (!update.prepare(QStringLiteral("UPDATE \"TaskLog.DAT\" SET StartInstant=:Start, EndInstant=:End, "
                                       "EndTime=COALESCE(:EndText, EndTime) WHERE Code=:Code")))
        throw StoreError(update.lastError().text());
    for (const EntryInstants& entry : entries) {
        update.bindValue(QStringLiteral(":Start"), entry.start);
        update.bindValue(QStringLiteral(":End"), entry.end);
        update.bindValue(QStringLiteral(":EndText"), entry.endText.isEmpty() ? QVariant() : QVariant(entry.endText));
        update.bindValue(QStringLiteral(":Code"), entry.code);
        if (!update.exec())
            throw StoreError(update.lastError().text());
    }
    transaction.Commit();
}

} // namespace

void StoreSession::CreateCategoryTable()
{
    if (!TableExists(QLatin1String(kCategory.name)))
        Execute(CreateStatement(kCategory));
}

void StoreSession::CreateTaskListTable()
{
    if (!TableExists(QLatin1String(kTaskList.name)))
        Execute(CreateStatement(kTaskList));
}

void StoreSession::CreateTaskLogTable()
{
    if (!TableExists(QLatin1String(kTaskLog.name)))
        Execute(CreateStatement(kTaskLog));
}

QStringList StoreSession::MissingTables()
{
    QStringList missing;
    for (const Table* table : { &kCategory, &kTaskList, &kTaskLog })
        if (!TableExists(QLatin1String(table->name)))
            missing << QLatin1Char('"') + QLatin1String(table->name) + QLatin1Char('"');
    return missing;
}

void StoreSession::UpgradeTables()
{
    if (UpgradeNeeded())
        Backup::Take(DatabasePath(), Clock::Now(), QStringLiteral("upgrade"));
    AddMissingColumns(m_db, kCategory);
    AddMissingColumns(m_db, kTaskList);
    AddMissingColumns(m_db, kTaskLog);
    FillInstants(m_db);
    EnsureIndexes();
}

namespace {

// Indexes change no result; they keep the day totals, the history and the overview fast.
const std::pair<const char*, const char*> kIndexes[] = {
    // Covers the history and the export, in their order: start, then code.
    { "TaskLog.DAT.Span",
        "CREATE INDEX \"TaskLog.DAT.Span\" ON \"TaskLog.DAT\" "
        "(StartTime, Code, TaskCode, CategoryCode, EndTime, StartInstant, EndInstant)" },
    // Covers the overview's sums (one task's span, summed from the instants), so that they never
    // read a table row.
    { "TaskLog.DAT.TaskSpan",
        "CREATE INDEX \"TaskLog.DAT.TaskSpan\" ON \"TaskLog.DAT\" "
        "(TaskCode, StartTime, StartInstant, EndInstant)" },
    // Holds only the entries still without instants (written by an older version), so that the
    // look for them at every start reads none of the others.
    { "TaskLog.DAT.NoInstants",
        "CREATE INDEX \"TaskLog.DAT.NoInstants\" ON \"TaskLog.DAT\" (Code) "
        "WHERE StartInstant IS NULL OR EndInstant IS NULL" },
    // Holds only the entries with a note, in the export's order: few entries have one, and the
    // export reads them beside the covering index rather than every table row.
    { "TaskLog.DAT.Notes",
        "CREATE INDEX \"TaskLog.DAT.Notes\" ON \"TaskLog.DAT\" (StartTime, Code, Note) WHERE Note <> ''" },
};
// The indexes of earlier versions are the first columns of the covering ones.
const char* const kObsolete[] = { "TaskLog.DAT.StartTime", "TaskLog.DAT.TaskCode" };

} // namespace

void StoreSession::EnsureIndexes()
{
    auto storedSql = [this](const char* name) {
        QSqlQuery& query = Prepared(QStringLiteral("SELECT sql FROM sqlite_master WHERE type='index' AND name=:Name"));
        query.bindValue(QStringLiteral(":Name"), QLatin1String(name));
        return QueryExec::FirstValue(query);
    };
    auto drop = [this](const char* name) { Execute(QStringLiteral("DROP INDEX \"%1\"").arg(QLatin1String(name))); };
    bool built = false;
    for (const auto& [name, sql] : kIndexes) {
        const QVariant stored = storedSql(name);
        if (stored.isValid() && stored.toString() == QLatin1String(sql))
            continue;
        // An index of the same name over fewer columns, from an earlier version, is built again.
        if (stored.isValid())
            drop(name);
        Execute(QLatin1String(sql));
        built = true;
    }
    // Building read the whole table into the page cache; the session does not need it there.
    if (built)
        ReleaseCache();
    for (const char* name : kObsolete)
        if (storedSql(name).isValid())
            drop(name);
}

bool StoreSession::UpgradeNeeded()
{
    for (const Table* table : { &kCategory, &kTaskList, &kTaskLog })
        if (!MissingColumns(m_db, *table).empty())
            return true;
    return false;
}
