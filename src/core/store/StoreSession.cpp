// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/StoreSession.h"

#include "core/platform/AppFolders.h"
#include "core/platform/Clock.h"
#include "core/platform/FreeMemory.h"
#include "core/store/Backup.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/StoreLog.h"
#include "core/store/Transaction.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

#include <sqlite3.h>

namespace {

void MakeFolder(const QString& path)
{
    const QString reason = CreateFolder(path);
    if (!reason.isEmpty())
        throw StoreError(QStringLiteral("Cannot create the folder %1: %2").arg(QDir::toNativeSeparators(path), reason));
}

// The engine's own words ("database is locked"), said once, and whether waiting for a lock or
// restoring a backup can help.
StoreError ErrorOf(const QSqlError& error)
{
    QString reason = error.databaseText().isEmpty() ? error.driverText() : error.databaseText();
    if (reason.isEmpty())
        reason = QStringLiteral("unknown error");
    switch (error.nativeErrorCode().toInt() & 0xFF) {
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        return StoreError(reason, StoreError::Kind::Locked);
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        return StoreError(reason, StoreError::Kind::Damaged);
    default:
        return StoreError(reason);
    }
}

} // namespace

StoreSession::StoreSession(const QString& connectionName)
    : m_connectionName(connectionName)
{ }

StoreSession::~StoreSession()
{
    CloseSession();
}

void StoreSession::CloseSession()
{
    m_statements.clear();
    if (m_db.isValid()) {
        m_db.close();
        m_db = QSqlDatabase();
        QSqlDatabase::removeDatabase(m_connectionName);
    }
    UnmarkSessionOpen();
}

void StoreSession::OpenSession(const QString& appPath)
{
    OpenSession(FoldersBeside(appPath));
}

void StoreSession::OpenSession(const AppFolders& folders)
{
    CloseSession();
    m_checkedOn = QDate();
    m_checkedAtOpen = false;
    m_dataFolder = folders.DataRoot + QStringLiteral("/DATA");
    const QString temp = folders.TempRoot + QStringLiteral("/TEMP");
    MakeFolder(m_dataFolder);
    MakeFolder(folders.SetupRoot + QStringLiteral("/SETUP"));
    MakeFolder(temp);
    m_openMarker = temp + QLatin1Char('/') + DatabaseFileName() + QStringLiteral(".open");
    // SQLite keeps its temporary files in the folder this variable names.
    qputenv("SQLITE_TMPDIR", QFile::encodeName(temp));
    const QString file = QDir::toNativeSeparators(DatabasePath());
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        throw StoreError(
            QStringLiteral("Cannot open the database %1: Qt's SQLite driver (QSQLITE) is not installed").arg(file));

    m_fileIsNew = !QFile::exists(DatabasePath());
    m_db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connectionName);
    m_db.setDatabaseName(DatabasePath());
    // At start-up a lock is waited for longer than later, when a command waits a moment (1.5 s
    // unless told otherwise) and then reports it, instead of freezing the window.
    m_db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(m_startupWaitMs));
    try {
        if (!m_db.open())
            throw ErrorOf(m_db.lastError());
        CheckOnOpen();
        MarkSessionOpen();
    } catch (const StoreError& error) {
        CloseSession();
        throw StoreError(
            QStringLiteral("Cannot open the database %1: %2").arg(file, error.Message()), error.ErrorKind());
    }
}

void StoreSession::CheckOnOpen()
{
    Execute(QStringLiteral("PRAGMA journal_mode=DELETE"));
    Execute(QStringLiteral("PRAGMA synchronous=FULL"));
    QSqlQuery& check = Prepared(QStringLiteral("PRAGMA synchronous"));
    if (QueryExec::FirstValue(check).toInt() != 2)
        throw StoreError(QStringLiteral("The database refused synchronous writes"));

    // The check reads every page once: a small cache serves it as well as a large one, and the
    // pages it read last are not kept in memory after it.
    const QDate today = Clock::Now().date();
    if (CheckDueAtOpen(today)) {
        Execute(QStringLiteral("PRAGMA cache_size=-256"));
        RequireIntact();
        m_checkedOn = today;
        m_checkedAtOpen = true;
    }
    // 16 MB of page cache instead of 2 MB: a year of entries stays in memory between the
    // overview's queries, which then run in two thirds of the time.
    Execute(QStringLiteral("PRAGMA cache_size=-16384"));
    // A lock held by another program shows here, while the start-up wait applies, rather than at
    // the first command; so does a file that cannot be written.
    Execute(QStringLiteral("BEGIN IMMEDIATE"));
    Execute(QStringLiteral("ROLLBACK"));

    RequireTablesWhereBackupsExist();
    CreateCategoryTable();
    CreateTaskListTable();
    CreateTaskLogTable();
    Execute(QStringLiteral("PRAGMA busy_timeout=%1").arg(m_busyTimeoutMs));
}

void StoreSession::RequireIntact()
{
    QSqlQuery integrity(m_db);
    if (!integrity.exec(QStringLiteral("PRAGMA quick_check")) || !integrity.next())
        throw ErrorOf(integrity.lastError());
    const QString verdict = integrity.value(0).toString();
    if (verdict != QLatin1String("ok"))
        throw StoreError(QStringLiteral("the file is damaged (%1)").arg(verdict), StoreError::Kind::Damaged);
}

// A file without the tables is a new store only where there was no file, or never a store. Beside
// backups it is a store that lost its contents (a crash during a copy, a file-system repair):
// empty tables made in it would be backed up day after day until no copy with the user's entries
// was left.
void StoreSession::RequireTablesWhereBackupsExist()
{
    if (m_fileIsNew)
        return;
    const QStringList missing = MissingTables();
    if (missing.isEmpty() || NewestBackup().isEmpty())
        return;
    const QString what = QFileInfo(DatabasePath()).size() == 0
        ? QStringLiteral("the file is empty (0 bytes)")
        : QStringLiteral("the file lacks the tables %1").arg(missing.join(QStringLiteral(", ")));
    throw StoreError(QStringLiteral("%1, though backups of it exist in %2")
                         .arg(what, QDir::toNativeSeparators(Backup::FolderOf(DatabasePath()))),
        StoreError::Kind::Damaged);
}

bool StoreSession::CheckDueAtOpen(const QDate& today) const
{
    return QFile::exists(m_openMarker) || !BackupTakenOn(today);
}

// A marker that cannot be written costs only the check after a crash: the open goes on.
void StoreSession::MarkSessionOpen()
{
    QFile marker(m_openMarker);
    m_markedOpen = marker.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && marker.write(QByteArray::number(QCoreApplication::applicationPid())) >= 0;
}

void StoreSession::UnmarkSessionOpen()
{
    if (m_markedOpen)
        QFile::remove(m_openMarker);
    m_markedOpen = false;
}

bool StoreSession::IsOpen() const
{
    return m_db.isValid() && m_db.isOpen();
}

void StoreSession::ReleaseCache() noexcept
{
    if (!IsOpen())
        return;
    try {
        Execute(QStringLiteral("PRAGMA shrink_memory"));
    } catch (const StoreError& error) {
        qCWarning(lcStore) << "the page cache could not be handed back:" << error.what();
    }
    ReturnFreedMemory();
}

QString StoreSession::DatabasePath() const
{
    return m_dataFolder + QLatin1Char('/') + DatabaseFileName();
}

void StoreSession::RequireOpen() const
{
    if (!IsOpen())
        throw StoreError(QStringLiteral("The database %1 is not open").arg(QDir::toNativeSeparators(DatabasePath())));
}

QSqlQuery& StoreSession::Prepared(const QString& sql)
{
    RequireOpen();
    auto it = m_statements.find(sql);
    if (it == m_statements.end()) {
        auto query = std::make_unique<QSqlQuery>(m_db);
        query->setForwardOnly(true); // every reader walks its rows once; no copy of them is kept
        if (!query->prepare(sql))
            throw ErrorOf(query->lastError());
        it = m_statements.emplace(sql, std::move(query)).first;
    }
    return *it->second;
}

void StoreSession::Execute(const QString& sql)
{
    RequireOpen();
    QSqlQuery query(m_db);
    if (!query.exec(sql))
        throw ErrorOf(query.lastError());
}

bool StoreSession::TableExists(const QString& table)
{
    QSqlQuery& query = Prepared(QStringLiteral("SELECT 1 FROM sqlite_master WHERE type='table' AND name=:Name"));
    query.bindValue(QStringLiteral(":Name"), table);
    return QueryExec::FirstValue(query).isValid();
}
