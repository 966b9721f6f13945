// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/NameRule.h"
#include "core/store/StoreRows.h"

#include <QDate>
#include <QHash>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>
#include <QVector>

#include <map>
#include <memory>
#include <optional>

class QSqlQuery;
struct AppFolders;
struct TimeSpan;

// The data store: one SQLite database in DATA/ holding the tables "Category.DAT",
// "TaskList.DAT" and "TaskLog.DAT". Every SQL statement of the program lives in this class;
// values are always bound. Failures throw StoreError with the engine's message.
class TVelorinDataBase {
public:
    explicit TVelorinDataBase(const QString& connectionName = QStringLiteral("VelorinSession"));
    ~TVelorinDataBase();
    TVelorinDataBase(const TVelorinDataBase&) = delete;
    TVelorinDataBase& operator=(const TVelorinDataBase&) = delete;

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

    // Projects and tasks. Names are stored as one line (see NameRule); a name longer than
    // MaxNameLength characters (code points) is refused with a StoreError.
    static constexpr int MaxNameLength = NameRule::MaxCharacters;
    void InsertCategory(const QString& categoryName, const QString& fontColor);
    void UpdateCategory(int code, const QString& categoryName, const QString& fontColor);
    void SetCategorySelected(const QString& code, bool ticked);
    void SetCategorySortOrder(int categoryCode, int sortOrder);
    // The projects' order as 1, 2, 3 ... in one transaction: a failure leaves the old order.
    void SetCategorySortOrders(const QVector<int>& codesInOrder);
    // Every project's colour text by its code.
    QHash<int, QString> CategoryFontColors();
    void DeleteCategory(int code);
    void InsertTaskList(const QString& taskName, int categoryCode);
    void UpdateTaskList(int taskCode, const QString& taskName, int categoryCode);
    void SetTaskListSortOrder(int taskCode, int sortOrder);
    void SetTaskListSortOrders(const QVector<int>& codesInOrder);
    QString GetTaskName(int code);
    void DeleteTaskList(int code);

    // Time entries. A span that crosses midnight is stored as one row per day (see SplitAtMidnight),
    // all rows of one call in one transaction.
    // Returns the code of the row written last: the last day's piece.
    int InsertTaskLog(int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end);
    // The edited row keeps its code and becomes the last day's piece; earlier days get new rows.
    void UpdateTaskLog(int taskLogCode, int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end);
    // Ends the entry being timed at the given moment (the timing session's start plus the time it
    // measured), or at its start when that is earlier; returns that end. A run past midnight ends
    // each day's row at the day's last moment, and the returned end is the last piece's.
    QDateTime EndTaskLogAt(int code, const RunningEntry& running, const QDateTime& at);
    // A switch: ends the entry being timed at `at` as EndTaskLogAt does and starts the next
    // task's entry at that end, both in one transaction: all or nothing.
    SwitchedEntries SwitchTaskLog(
        int code, const RunningEntry& running, const QDateTime& at, int taskCode, int categoryCode);
    void DeleteTaskLog(int code);
    // Whether the time entry still exists together with its task. Deleting a task or its project
    // takes the task's entries with it, also the entry of a task that is being timed. Asked before
    // the entry's end is written, so a failure is reported as that write's.
    bool RunningEntryExists(int taskLogCode);
    // The time entry with its task still there, or nothing.
    std::optional<TaskLogRow> FindRunningEntry(int taskLogCode);
    // The summed duration, in milliseconds, of each task's entries that start within first..last,
    // both ends included to the millisecond, by task code, from one query; a task without entries
    // in the span is left out.
    QHash<int, qint64> TaskDurations(const QDateTime& first, const QDateTime& last);

    // Listings for the panels and dialogs.
    QVector<CategoryRow> CategoriesBySortOrder();
    QVector<CategoryRow> CategoriesInTableOrder();
    QVector<TaskRow> TasksOfTickedCategories(const QVector<int>& tickedCategoryCodes);
    QVector<TaskRow> TasksOfCategory(int categoryCode);
    QVector<TaskLogRow> TaskLogsStartingFrom(const QDateTime& from);
    QVector<TaskTotal> TaskTotals(const QDate& firstDay, const QDate& lastDay);
    QVector<DayTotal> TaskDayTotals(int taskCode, const QDate& firstDay, const QDate& lastDay);
    QVector<ExportRow> ExportRows(const QDate& firstDay, const QDate& lastDay);

    // The open connection, for the store's helpers outside this class and for tests that inject faults.
    QSqlDatabase& Database() { return m_db; }

private:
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
    // Runs a statement whose only value is one code bound as :Code.
    void RunWithCode(const QString& sql, int code);
    QString TextOfCode(const QString& sql, int code);
    int InsertTaskLogRow(int taskCode, int categoryCode, const TimeSpan& span);
    // The rows of an entry, split at midnight, inside the caller's transaction; the last row's code.
    int InsertTaskLogPieces(int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end);
    QDateTime WriteTaskLogEnd(int code, const RunningEntry& running, const QDateTime& at);
    void UpdateTaskLogRow(int taskLogCode, int taskCode, int categoryCode, const TimeSpan& span);
    void SetTaskLogSpan(int code, const TimeSpan& span);
    QVector<CategoryRow> ReadCategories(const QString& sql);
    QVector<TaskRow> ReadTasks(QSqlQuery& query);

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
