// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StoreFaults.h"

#include "core/store/uDataBase.h"
#include "support/StoreTestKit.h"

#include <QDir>
#include <QFile>
#include <QMap>
#include <QProcess>
#include <QTest>

#include <sqlite3.h>

#include <chrono>

#include <unistd.h>

LockHolder::LockHolder(const QString& databasePath)
{
    // Opened without the create flag, so a wrong path is an error rather than a new empty
    // database.
    sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &m_db, SQLITE_OPEN_READWRITE, nullptr);
    // EXCLUSIVE takes the lock at BEGIN itself, not at the first write, so it is held once the
    // constructor returns.
    if (sqlite3_exec(m_db, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr) != SQLITE_OK)
        QTest::qFail(sqlite3_errmsg(m_db), __FILE__, __LINE__);
}

LockHolder::~LockHolder()
{
    // The releasing thread uses m_db, so it must finish before the close, and destroying a
    // joinable std::thread would end the program. After ReleaseAfter(500) this can therefore wait
    // up to half a second.
    if (m_releaser.joinable())
        m_releaser.join();
    Release();
    sqlite3_close_v2(m_db);
}

void LockHolder::Release()
{
    // Autocommit is off only inside a transaction, so a second release finds nothing to roll back.
    if (!sqlite3_get_autocommit(m_db))
        sqlite3_exec(m_db, "ROLLBACK", nullptr, nullptr, nullptr);
}

void LockHolder::ReleaseAfter(int milliseconds)
{
    // Call this once per holder: assigning over a thread that is still joinable ends the program.
    m_releaser = std::thread([this, milliseconds] {
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
        Release();
    });
}

namespace {

int FirstLeafPage(sqlite3* db, const QString& indexName)
{
    sqlite3_stmt* statement = nullptr;
    // dbstat exists only where SQLite was built with it. Without it the prepare fails, the
    // statement stays null, stepping it gives no row and the result is 0, the same as for an
    // unknown index.
    sqlite3_prepare_v2(db, "SELECT pageno FROM dbstat WHERE name=?1 AND pagetype='leaf' ORDER BY pageno LIMIT 1", -1,
        &statement, nullptr);
    const QByteArray name = indexName.toUtf8();
    sqlite3_bind_text(statement, 1, name.constData(), int(name.size()), SQLITE_TRANSIENT);
    const int page = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return page;
}

int PageSize(sqlite3* db)
{
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, "PRAGMA page_size", -1, &statement, nullptr);
    const int size = sqlite3_step(statement) == SQLITE_ROW ? sqlite3_column_int(statement, 0) : 0;
    sqlite3_finalize(statement);
    return size;
}

} // namespace

bool DamageIndexPage(const QString& databasePath, const QString& indexName)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &db, SQLITE_OPEN_READONLY, nullptr);
    const int page = FirstLeafPage(db, indexName);
    const int pageSize = PageSize(db);
    // Closed before the file is rewritten below, since that write goes round SQLite altogether.
    sqlite3_close_v2(db);
    // Page 1 holds the file header and the schema's root, so it is never an index leaf; 0 means
    // that none was found.
    if (page <= 1 || pageSize <= 0)
        return false;

    QFile file(databasePath);
    // Pages count from 1: page 5 of 4096 bytes starts at offset 16384.
    if (!file.open(QIODevice::ReadWrite) || !file.seek(qint64(page - 1) * pageSize)
        || file.write(QByteArray(pageSize, '\xA5')) != pageSize)
        return false;
    // The header's change counter moves on, as after any write, so that a connection that has the
    // file open reads the page anew instead of from its cache.
    file.seek(24);
    // The counter is four bytes, big-endian, at offset 24. Only the lowest byte moves, and 255
    // wraps to 0 without a carry; that is enough, as the value only has to differ.
    QByteArray counter = file.read(4);
    counter[3] = char(counter[3] + 1);
    file.seek(24);
    return file.write(counter) == 4;
}

void LeaveSessionUnclosed(const QString& appPath)
{
    const QDir temp(appPath + QStringLiteral("/TEMP"));
    QMap<QString, QByteArray> kept;
    {
        // The files are read while the session is open, and the database is destroyed at the end
        // of this block. Writing them back afterwards restores what closing changed or removed, so
        // TEMP looks as if the session had never ended.
        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(appPath);
        for (const QString& name : temp.entryList(QDir::Files))
            kept.insert(name, FileBytes(temp.filePath(name)));
    }
    for (auto it = kept.cbegin(); it != kept.cend(); ++it) {
        QFile file(temp.filePath(it.key()));
        if (!file.open(QIODevice::WriteOnly) || file.write(it.value()) != it.value().size())
            QTest::qFail(qPrintable(file.errorString()), __FILE__, __LINE__);
    }
}

ReadOnlyFolder::ReadOnlyFolder(const QString& path)
    : m_path(path)
{
    QDir().mkpath(path);
    // Permission bits do not stop root, so root gets a read-only mount instead; it hides what the
    // folder held until it is unmounted.
    if (::geteuid() != 0) {
        // Reading and entering still work, but nothing can be created in the folder.
        m_ready = QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        return;
    }
    m_mounted = QProcess::execute(QStringLiteral("mount"),
                    { QStringLiteral("-t"), QStringLiteral("tmpfs"), QStringLiteral("-o"),
                        QStringLiteral("ro,size=64k"), QStringLiteral("tmpfs"), path })
        == 0;
    m_ready = m_mounted;
}

ReadOnlyFolder::~ReadOnlyFolder()
{
    if (m_mounted)
        QProcess::execute(QStringLiteral("umount"), { m_path });
    else
        QFile::setPermissions(m_path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, so callers cannot tell it from an empty one.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

#include "core/store/uDataBase.h"
#include "support/StoreTestKit.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

StoreFault::StoreFault(TVelorinDataBase& db, Kind kind)
    : m_db(db)
    , m_kind(kind)
{
    switch (kind) {
    case Kind::Trigger:
        // A TEMP trigger belongs to this connection and leaves the database file unchanged. It
        // stops updates of this table only; inserts still pass. MessagePart returns the same text,
        // so change both together.
        QVERIFY(ExecSql(db,
            QStringLiteral("CREATE TEMP TRIGGER InjectedFault BEFORE UPDATE ON \"TaskLog.DAT\" "
                           "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END")));
        break;
    case Kind::ReadOnly:
        // Refuses writes on this connection only; reads still work.
        QVERIFY(ExecSql(db, QStringLiteral("PRAGMA query_only = ON")));
        break;
    case Kind::Lock: {
        // Needs a name of its own, because addDatabase replaces a connection whose name is already
        // in use.
        m_lockConnection = UniqueConnectionName();
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_lockConnection);
        other.setDatabaseName(db.Session().DatabasePath());
        QVERIFY(other.open());
        QVERIFY(QSqlQuery(other).exec(QStringLiteral("BEGIN EXCLUSIVE")));
        break;
    }
    }
}

StoreFault::~StoreFault()
{
    Lift();
}

void StoreFault::Lift()
{
    // Makes lifting repeatable: the destructor does nothing after an explicit Lift().
    if (!m_active)
        return;
    m_active = false;
    switch (m_kind) {
    case Kind::Trigger:
        ExecSql(m_db, QStringLiteral("DROP TRIGGER temp.InjectedFault"));
        break;
    case Kind::ReadOnly:
        ExecSql(m_db, QStringLiteral("PRAGMA query_only = OFF"));
        break;
    case Kind::Lock: {
        {
            // The inner block destroys this handle before removeDatabase, which warns about a
            // connection still in use otherwise.
            QSqlDatabase other = QSqlDatabase::database(m_lockConnection);
            QSqlQuery(other).exec(QStringLiteral("ROLLBACK"));
            other.close();
        }
        QSqlDatabase::removeDatabase(m_lockConnection);
        break;
    }
    }
}

QString StoreFault::MessagePart() const
{
    // Fragments of the error text to look for; the last two come from SQLite's own "attempt to
    // write a readonly database" and "database is locked".
    switch (m_kind) {
    case Kind::Trigger:
        return QStringLiteral("the disk is full");
    case Kind::ReadOnly:
        return QStringLiteral("readonly");
    case Kind::Lock:
        return QStringLiteral("locked");
    }
    return {};
}
