#include "core/platform/Clock.h"
#include "core/store/Backup.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"
#include "core/store/uDataBase.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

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
    while (query.next())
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

} // namespace

void TVelorinDataBase::CreateCategoryTable()
{
    if (!TableExists(QLatin1String(kCategory.name)))
        Execute(CreateStatement(kCategory));
}

void TVelorinDataBase::CreateTaskListTable()
{
    if (!TableExists(QLatin1String(kTaskList.name)))
        Execute(CreateStatement(kTaskList));
}

void TVelorinDataBase::CreateTaskLogTable()
{
    if (!TableExists(QLatin1String(kTaskLog.name)))
        Execute(CreateStatement(kTaskLog));
}

void TVelorinDataBase::UpgradeTables()
{
    if (UpgradeNeeded())
        Backup::Take(DatabasePath(), Clock::Now(), QStringLiteral("upgrade"));
    AddMissingColumns(m_db, kCategory);
    AddMissingColumns(m_db, kTaskList);
    EnsureIndexes();
}

void TVelorinDataBase::EnsureIndexes()
{
    // Indexes change no result; they keep the day totals, the history and the overview fast.
    static const std::pair<const char*, const char*> kIndexes[] = {
        // Covers the history and the export, in their order: start, then code.
        { "TaskLog.DAT.Span",
            "CREATE INDEX \"TaskLog.DAT.Span\" ON \"TaskLog.DAT\" (StartTime, Code, TaskCode, CategoryCode, EndTime)" },
        // Covers the overview's sums (one task's span), so that they never read a table row.
        { "TaskLog.DAT.TaskSpan",
            "CREATE INDEX \"TaskLog.DAT.TaskSpan\" ON \"TaskLog.DAT\" (TaskCode, StartTime, EndTime)" },
    };
    // The indexes of earlier versions are the first columns of the covering ones.
    static const char* const kObsolete[] = { "TaskLog.DAT.StartTime", "TaskLog.DAT.TaskCode" };
    auto exists = [this](const char* name) {
        QSqlQuery& query = Prepared(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='index' AND name=:Name"));
        query.bindValue(QStringLiteral(":Name"), QLatin1String(name));
        return QueryExec::FirstValue(query).isValid();
    };
    for (const auto& [name, sql] : kIndexes)
        if (!exists(name))
            Execute(QLatin1String(sql));
    for (const char* name : kObsolete)
        if (exists(name))
            Execute(QStringLiteral("DROP INDEX \"%1\"").arg(QLatin1String(name)));
}

bool TVelorinDataBase::UpgradeNeeded()
{
    for (const Table* table : { &kCategory, &kTaskList, &kTaskLog })
        if (!MissingColumns(m_db, *table).empty())
            return true;
    return false;
}
