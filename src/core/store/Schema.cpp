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
    const char* definition; // type and default, as ALTER TABLE ADD COLUMN takes it
};

const std::vector<Column> kCategoryUpgrade = {
    { "SortOrder", "INT DEFAULT 0" },
    { "FontColor", "CHAR(9) DEFAULT 'clBlack'" },
    { "BackColor", "CHAR(9) DEFAULT 'clWhite'" },
};

const std::vector<Column> kTaskListUpgrade = {
    { "SortOrder", "INT DEFAULT 0" },
};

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

void AddMissingColumns(QSqlDatabase& db, const QString& table, const std::vector<Column>& columns)
{
    const QStringList existing = ColumnsOf(db, table);
    std::vector<const Column*> missing;
    for (const Column& column : columns)
        if (!existing.contains(QLatin1String(column.name), Qt::CaseInsensitive))
            missing.push_back(&column);
    if (missing.empty())
        return;

    Transaction transaction(db);
    for (const Column* column : missing) {
        QSqlQuery query(db);
        const QString sql = QStringLiteral("ALTER TABLE \"%1\" ADD COLUMN %2 %3")
                                .arg(table, QLatin1String(column->name), QLatin1String(column->definition));
        if (!query.exec(sql))
            throw StoreError(query.lastError().text());
    }
    transaction.Commit();
}

} // namespace

void TVelorinDataBase::CreateCategoryTable()
{
    if (TableExists(QStringLiteral("Category.DAT")))
        return;
    Execute(QStringLiteral("CREATE TABLE \"Category.DAT\" ("
                           "Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "Selected BOOLEAN, "
                           "CategoryName VARCHAR(255) NOT NULL, "
                           "SortOrder INT DEFAULT 0, "
                           "FontColor CHAR(9) DEFAULT 'clBlack', "
                           "BackColor CHAR(9) DEFAULT 'clWhite')"));
}

void TVelorinDataBase::CreateTaskListTable()
{
    if (TableExists(QStringLiteral("TaskList.DAT")))
        return;
    Execute(QStringLiteral("CREATE TABLE \"TaskList.DAT\" ("
                           "Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "TaskName VARCHAR(255) NOT NULL, "
                           "CategoryCode INT NOT NULL, "
                           "SortOrder INT DEFAULT 0)"));
}

void TVelorinDataBase::CreateTaskLogTable()
{
    if (TableExists(QStringLiteral("TaskLog.DAT")))
        return;
    Execute(QStringLiteral("CREATE TABLE \"TaskLog.DAT\" ("
                           "Code INTEGER PRIMARY KEY AUTOINCREMENT, "
                           "TaskCode INT NOT NULL, "
                           "CategoryCode INT NOT NULL, "
                           "StartTime DATETIME NOT NULL, "
                           "EndTime DATETIME NOT NULL)"));
}

void TVelorinDataBase::UpgradeTables()
{
    AddMissingColumns(m_db, QStringLiteral("Category.DAT"), kCategoryUpgrade);
    AddMissingColumns(m_db, QStringLiteral("TaskList.DAT"), kTaskListUpgrade);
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
