// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/ForeignStore.h"

#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>

#include <functional>

#include <sqlite3.h>

namespace {

// One statement on the foreign file, finalized when it goes.
class Statement {
public:
    // Every caller in this file passes a fail that throws. A throw here skips the destructor,
    // which leaks nothing, since SQLite leaves the statement null when preparing fails.
    Statement(sqlite3* db, const char* sql, const std::function<void(int)>& fail)
        : m_fail(fail)
    {
        if (const int prepared = sqlite3_prepare_v2(db, sql, -1, &m_statement, nullptr); prepared != SQLITE_OK)
            fail(prepared);
    }
    ~Statement() { sqlite3_finalize(m_statement); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;

    // True while a row is there to read, false once the rows are used up; every other answer of
    // the engine goes to m_fail. No busy handler is set on this connection, so a lock held by
    // another program comes back at once as an error instead of being waited for.
    bool Next()
    {
        const int stepped = sqlite3_step(m_statement);
        if (stepped != SQLITE_ROW && stepped != SQLITE_DONE)
            m_fail(stepped);
        return stepped == SQLITE_ROW;
    }
    // SQLite reads a NULL column as 0 here; IsNull tells the two apart.
    qint64 Int64(int column) const { return sqlite3_column_int64(m_statement, column); }
    bool IsNull(int column) const { return sqlite3_column_type(m_statement, column) == SQLITE_NULL; }
    QString Text(int column) const
    {
        // The text must be fetched before its length: the first call converts the value to UTF-8,
        // and the byte count then belongs to that form. NULL becomes a null QString.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
        return text ? QString::fromUtf8(text, sqlite3_column_bytes(m_statement, column)) : QString();
    }

private:
    sqlite3_stmt* m_statement = nullptr;
    // A copy, because the callers hand in temporary lambdas that are gone once the constructor
    // returns, while Next still needs one.
    std::function<void(int)> m_fail;
};

} // namespace

ForeignStore::ForeignStore(const QString& path)
    : m_path(path)
{
    // Read-only also means that a missing file is an error and is not created. SQLite reads the
    // content only when a statement needs it, so a file that is no database usually shows itself
    // later, in the first query.
    const int opened = sqlite3_open_v2(QFile::encodeName(path).constData(), &m_db, SQLITE_OPEN_READONLY, nullptr);
    if (opened != SQLITE_OK)
        Fail(opened, QStringLiteral("Could not open"));
}

ForeignStore::~ForeignStore()
{
    // The statements are locals of the methods below, so all are finalized by now.
    sqlite3_close_v2(m_db);
}

void ForeignStore::Fail(int code, const QString& doing) const
{
    // The connection's message describes its latest failure, so it is used only if that is the
    // failure being reported; otherwise the general text for the code has to do.
    const QString reason = m_db && sqlite3_errcode(m_db) == code ? QString::fromUtf8(sqlite3_errmsg(m_db))
                                                                 : QString::fromUtf8(sqlite3_errstr(code));
    // An extended code keeps its primary code in the low byte: SQLITE_BUSY_RECOVERY is 261, and
    // 261 & 0xFF gives 5, SQLITE_BUSY, hence Locked.
    const int primary = code & 0xFF;
    const StoreError::Kind kind = primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB ? StoreError::Kind::Damaged
        : primary == SQLITE_BUSY || primary == SQLITE_LOCKED                            ? StoreError::Kind::Locked
                                                                                        : StoreError::Kind::Other;
    // All three values go into one arg call, so a "%1" within the path is not taken for a
    // placeholder.
    throw StoreError(QStringLiteral("%1 %2: %3").arg(doing, QDir::toNativeSeparators(m_path), reason), kind);
}

// A sound file gives the single row "ok", a damaged one gives a row for each fault, of which the
// first is enough for the message. Damage that stops the check itself arrives through fail
// instead.
void ForeignStore::RequireIntact()
{
    const auto fail = [this](int code) { Fail(code, QStringLiteral("Could not check")); };
    Statement check(m_db, "PRAGMA quick_check", fail);
    if (check.Next() && check.Text(0) != QLatin1String("ok"))
        throw StoreError(
            QStringLiteral("The database %1 is damaged: %2").arg(QDir::toNativeSeparators(m_path), check.Text(0)),
            StoreError::Kind::Damaged);
}

QStringList ForeignStore::TableNames()
{
    // Views are left out; SQLite's own tables, such as sqlite_sequence, are listed too.
    Statement tables(m_db, "Select name From sqlite_master Where type='table'",
        [this](int code) { Fail(code, QStringLiteral("Could not read")); });
    QStringList names;
    while (tables.Next())
        names << tables.Text(0);
    return names;
}

// A table that does not exist gives an empty list, not an error. Quotes in the name are doubled to
// stay inside the quoted identifier: a"b is sent as "a""b".
QStringList ForeignStore::ColumnNames(const QString& table)
{
    // The pragma takes no bound value; the name is one the caller knows.
    const QByteArray sql = "PRAGMA table_info(\"" + table.toUtf8().replace('"', "\"\"") + "\")";
    Statement columns(m_db, sql.constData(), [this](int code) { Fail(code, QStringLiteral("Could not read")); });
    QStringList names;
    while (columns.Next())
        names << columns.Text(1);
    return names;
}

QVector<ForeignStore::HamsterFact> ForeignStore::HamsterFacts()
{
    // The left joins keep facts without an activity or category. Tags are counted in a subquery,
    // because joining them would repeat a fact for each of its tags.
    Statement facts(m_db,
        "Select f.id, a.name, c.name, f.start_time, f.end_time, coalesce(f.description, '') <> '', "
        "(Select count(*) From fact_tags t Where t.fact_id = f.id) "
        "From facts f Left Join activities a On a.id = f.activity_id Left Join categories c On c.id = a.category_id "
        "Order By f.id",
        [this](int code) { Fail(code, QStringLiteral("Could not read the facts of")); });
    QVector<HamsterFact> rows;
    while (facts.Next())
        rows.append({ int(facts.Int64(0)), facts.Text(1), facts.Text(2), facts.Text(3), facts.Text(4),
            facts.Int64(5) != 0, int(facts.Int64(6)) });
    return rows;
}

QVector<ForeignStore::StoredEntry> ForeignStore::VelorinEntries()
{
    // A store of an older layout has no instant or note columns; its times are then read from
    // the texts.
    const QStringList columns = ColumnNames(QStringLiteral("TaskLog.DAT"));
    // StartInstant alone decides for both instant columns.
    const bool hasInstants = columns.contains(QStringLiteral("StartInstant"));
    const bool hasNotes = columns.contains(QStringLiteral("Note"));
    // Null stands in for columns the store lacks, so the positions 0 to 7 read below hold for
    // every layout. The table names need their quotes: without them the dot would separate a
    // schema from a table.
    const QByteArray sql = QByteArray("Select L.Code, P.CategoryName, T.TaskName, ")
        + (hasInstants ? "L.StartInstant, L.EndInstant, " : "Null, Null, ") + "L.StartTime, L.EndTime, "
        + (hasNotes ? "L.Note " : "Null ")
        + "From \"TaskLog.DAT\" L Left Join \"TaskList.DAT\" T On T.Code = L.TaskCode "
          "Left Join \"Category.DAT\" P On P.Code = T.CategoryCode Order By L.Code";
    Statement entries(
        m_db, sql.constData(), [this](int code) { Fail(code, QStringLiteral("Could not read the entries of")); });
    QVector<StoredEntry> rows;
    while (entries.Next())
        rows.append({ int(entries.Int64(0)), entries.Text(1), entries.Text(2), entries.IsNull(3) ? 0 : entries.Int64(3),
            entries.IsNull(4) ? 0 : entries.Int64(4), entries.Text(5), entries.Text(6), entries.Text(7) });
    return rows;
}

QVector<ForeignStore::CharmTask> ForeignStore::CharmTasks()
{
    // A NULL parent becomes 0, the mark of the top level.
    Statement tasks(m_db, "Select task_id, coalesce(parent, 0), coalesce(name, '') From Tasks Order By task_id",
        [this](int code) { Fail(code, QStringLiteral("Could not read the tasks of")); });
    QVector<CharmTask> rows;
    while (tasks.Next())
        rows.append({ tasks.Int64(0), tasks.Int64(1), tasks.Text(2) });
    return rows;
}

QVector<ForeignStore::CharmEvent> ForeignStore::CharmEvents()
{
    // The comment's text is not read, only whether there is one; NULL and empty both count as
    // none.
    Statement events(m_db, "Select id, task, start, end, coalesce(comment, '') <> '' From Events Order By id",
        [this](int code) { Fail(code, QStringLiteral("Could not read the events of")); });
    QVector<CharmEvent> rows;
    while (events.Next())
        rows.append({ int(events.Int64(0)), events.Int64(1), events.Text(2), events.Text(3), events.Int64(4) != 0 });
    return rows;
}
