// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <map>
#include <memory>

class QSqlQuery;
struct AppFolders;

// The session with the database file DATA/Velorin.db: opening it, checking it, its tables'
// layout and their upgrade, its backups and their restore. It owns the one connection and the
// statements prepared on it, which the commands and listings of TVelorinDataBase run. Failures
// throw StoreError with the engine's message.
class StoreSession {
public:
    explicit StoreSession(const QString& connectionName = QStringLiteral("VelorinSession"));
    ~StoreSession();
    StoreSession(const StoreSession&) = delete;
    StoreSession& operator=(const StoreSession&) = delete;

    static QString DatabaseFileName() { return QStringLiteral("Velorin.db"); }

    // Creates a missing DATA, SETUP or TEMP folder under its root, opens the database in DATA
    // (rollback journal, synchronous=FULL, temporary files in TEMP), makes sure it can be written
    // and creates any missing table. A lock held by another program is waited for up to the
    // start-up wait. Failures throw a StoreError that names the file and says whether it was
    // Locked or Damaged; the session is then closed. A file that is there but empty or lacks a
    // table while backups of it exist is Damaged: it lost its contents and is not a new store.
    //
    // The whole file is checked with PRAGMA quick_check only when damage is likeliest or a backup
    // is due: when no backup was taken today (the day's backup then needs no second check), or
    // when the last session did not close the store (a crash, a kill, a power loss), which the
    // open-session marker in TEMP left behind tells. Otherwise SQLite reports the damaged pages
    // it meets as errors of the commands that read them.
    void OpenSession(const AppFolders& folders);
    // Every folder beside the program in appPath.
    void OpenSession(const QString& appPath);
    void CloseSession();
    // How long a statement waits for another program's lock before it fails; set before the
    // session opens.
    void SetBusyTimeoutMs(int milliseconds) { m_busyTimeoutMs = milliseconds; }
    // How long opening waits for a lock (5 s unless told otherwise).
    void SetStartupWaitMs(int milliseconds) { m_startupWaitMs = milliseconds; }
    bool IsOpen() const;
    // Whether the open ran the whole file's quick check (see OpenSession).
    bool CheckedAtOpen() const { return m_checkedAtOpen; }
    // Hands back the pages read while the panels were filled; the session keeps few of them. Only
    // memory is at stake, so a failure is logged, not thrown.
    void ReleaseCache() noexcept;

    // Backups in DATA/backup (see Backup.h). Takes today's copy unless one was taken today; a file
    // that fails PRAGMA quick_check (run at the open, or here) is not copied (StoreError).
    void BackUpIfDue();
    // The newest copy, or an empty text.
    QString NewestBackup() const;
    // With the session closed: moves the damaged database (and its journal) aside and puts the
    // newest copy in its place. Returns where the damaged file went.
    QString RestoreNewestBackup();
    QString DatabasePath() const;

    // Create-if-absent: an existing table is left as it is, whatever its layout.
    void CreateCategoryTable();
    void CreateTaskListTable();
    void CreateTaskLogTable();

    // Brings tables of an older layout up to the current one; running it again changes nothing.
    void UpgradeTables();

    // The open connection, for the store's helpers and for tests that inject faults.
    QSqlDatabase& Database() { return m_db; }

private:
    // The commands and listings run on this session's connection and prepared statements.
    friend class TVelorinDataBase;

    // A prepared statement, kept for reuse; every call binds its values afresh.
    QSqlQuery& Prepared(const QString& sql);
    void Execute(const QString& sql);
    void RequireOpen() const;
    bool TableExists(const QString& table);
    // The program's tables that the file lacks, each in double quotes.
    QStringList MissingTables();
    // Throws a Damaged StoreError when a file that was there lacks a table while backups exist.
    void RequireTablesWhereBackupsExist();
    void CheckOnOpen();
    bool CheckDueAtOpen(const QDate& today) const;
    bool BackupTakenOn(const QDate& day) const;
    void MarkSessionOpen();
    void UnmarkSessionOpen();
    // Throws a Damaged StoreError when PRAGMA quick_check finds fault with the file.
    void RequireIntact();
    bool UpgradeNeeded();
    void EnsureIndexes();

    QString m_connectionName;
    QString m_dataFolder;
    QString m_openMarker;
    bool m_markedOpen = false;
    // There was no file before this open: SQLite made it, and its missing tables are new.
    bool m_fileIsNew = false;
    // The day the open's check passed: the day's first backup, taken next, needs no second one.
    QDate m_checkedOn;
    bool m_checkedAtOpen = false;
    QSqlDatabase m_db;
    int m_busyTimeoutMs = 1500;
    int m_startupWaitMs = 5000;
    std::map<QString, std::unique_ptr<QSqlQuery>> m_statements;
};
