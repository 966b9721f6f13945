// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StoreTestKit.h"

#include "core/store/DbTime.h"
#include "core/store/StoreError.h"

#include <QSqlDriver>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <sqlite3.h>

// Gives tests a store on a folder of its own and the means to look at it from outside its
// interface: plain SQL, a rival connection that takes a lock, a count of commits, and the stored
// entries as text. The helpers that are handed a store work on the connection of its session, so
// that session must be open. Connection names come from one counter for the whole process, which
// keeps the store and a rival connection apart in Qt's list of connections: the first is
// StoreTest1, the next StoreTest2.
QString UniqueConnectionName()
{
    static int counter = 0;
    return QStringLiteral("StoreTest%1").arg(++counter);
}

SecondConnection::SecondConnection(const QString& file, const QString& begin)
    : m_name(UniqueConnectionName())
{
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
    db.setDatabaseName(file);
    // The statement runs only after a successful open, and m_locked stays false when either step
    // fails, so a test can ask Locked() before it relies on the lock. The transaction belongs to
    // the connection and outlives this temporary query.
    m_locked = db.open() && QSqlQuery(db).exec(begin);
}

SecondConnection::~SecondConnection()
{
    {
        // The inner block ends the life of this handle before removeDatabase, which Qt requires: a
        // connection must not be removed while a QSqlDatabase still refers to it.
        QSqlDatabase db = QSqlDatabase::database(m_name);
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        db.close();
    }
    QSqlDatabase::removeDatabase(m_name);
}

CommitCounter::CommitCounter(TVelorinDataBase& db)
{
    // The driver wraps its native handle in a QVariant; the type name is checked before the cast,
    // since only the SQLite driver holds a sqlite3 pointer there.
    const QVariant handle = db.Session().Database().driver()->handle();
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0 || !*static_cast<sqlite3* const*>(handle.data()))
        QTest::qFail("the store has no SQLite connection to count commits on", __FILE__, __LINE__);
    else
        m_handle = *static_cast<sqlite3* const*>(handle.data());
    // SQLite keeps one commit hook per connection, so a store can carry only one counter at a
    // time.
    if (m_handle)
        sqlite3_commit_hook(static_cast<sqlite3*>(m_handle), &CommitCounter::OnCommit, this);
}

CommitCounter::~CommitCounter()
{
    // The hook holds the address of this object and must go with it. The store's connection has to
    // be open still, so the counter must end before the store is closed or reopened.
    if (m_handle)
        sqlite3_commit_hook(static_cast<sqlite3*>(m_handle), nullptr, nullptr);
}

int CommitCounter::OnCommit(void* counter)
{
    ++static_cast<CommitCounter*>(counter)->m_count;
    return 0; // 0: the commit goes ahead
}

StoreUnderTest::StoreUnderTest(TempAppFolder::Medium medium, int busyTimeoutMs)
    : m_app(TempAppFolder::Languages::Shipped, medium)
    , m_busyTimeoutMs(busyTimeoutMs)
{
    Reopen();
}

void StoreUnderTest::Reopen()
{
    // Ends the old store before its successor is built, so the two objects never exist side by
    // side.
    m_db.reset();
    m_db = std::make_unique<TVelorinDataBase>(UniqueConnectionName());
    // The timeout belongs to the session of the old store object, so each new one is given it
    // again, ahead of opening.
    m_db->Session().SetBusyTimeoutMs(m_busyTimeoutMs);
    m_db->Session().OpenSession(m_app.Path());
}

QString StoreErrorOf(const std::function<void()>& action)
{
    try {
        action();
    } catch (const StoreError& error) {
        // An empty message gets a substitute text, so that an empty result means only that no
        // StoreError was thrown. Exceptions of other types pass through to the caller.
        return error.Message().isEmpty() ? QStringLiteral("(StoreError without a message)") : error.Message();
    }
    return {};
}

bool ExecSql(TVelorinDataBase& db, const QString& sql)
{
    QSqlQuery query(db.Session().Database());
    if (query.exec(sql))
        return true;
    qWarning("%s", qPrintable(query.lastError().text()));
    return false;
}

QVariantList ColumnOf(TVelorinDataBase& db, const QString& sql)
{
    QSqlQuery query(db.Session().Database());
    QVariantList values;
    if (!query.exec(sql)) {
        // A failed query gives the same empty list as one without rows; only this warning tells
        // them apart.
        qWarning("%s", qPrintable(query.lastError().text()));
        return values;
    }
    while (query.next())
        values << query.value(0);
    return values;
}

QString Span(const QDateTime& start, const QDateTime& end)
{
    return DbTime::ToText(start) + QStringLiteral(" - ") + DbTime::ToText(end);
}

QStringList StoredEntries(TVelorinDataBase& db)
{
    const QVector<TaskLogRow> rows = db.TaskLogsStartingFrom(QDateTime(QDate(1900, 1, 1), QTime(0, 0)));
    QStringList entries;
    // Walks the rows from the back, turning round the order in which the store gives them. Entries
    // that start before 1900 are left out.
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
        entries << QStringLiteral("%1/%2 ").arg(row->taskCode).arg(row->categoryCode) + Span(row->start, row->end);
    return entries;
}
