// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/ImportRows.h"
#include "core/store/NameRule.h"
#include "core/store/PeriodRows.h"
#include "core/store/StoreChanges.h"
#include "core/store/StoreRows.h"
#include "core/store/StoreSession.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

#include <optional>

class QSqlQuery;
struct TimeSpan;

// The data store: the tables "Category.DAT", "TaskList.DAT" and "TaskLog.DAT" of one SQLite
// database, its session (opening, checking, layout, backups: StoreSession) and the commands and
// listings that run on the session's connection. Every SQL statement of the program lives in
// these two classes; values are always bound. Failures throw StoreError with the engine's
// message. A command made by hand says what it changed through Changes() once it has committed;
// a failed one says nothing, and timing's writes (start, switch, end) never go through there.
class TVelorinDataBase {
public:
    explicit TVelorinDataBase(const QString& connectionName = QStringLiteral("VelorinSession"))
        : m_session(connectionName)
    { }
    TVelorinDataBase(const TVelorinDataBase&) = delete;
    TVelorinDataBase& operator=(const TVelorinDataBase&) = delete;

    StoreSession& Session() { return m_session; }
    StoreChanges& Changes() { return m_changes; }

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
    // all rows of one call in one transaction, each piece with the entry's note. A note is stored
    // as one line without the blanks around it (see NameRule), an empty one as none; a note longer
    // than MaxNoteLength characters is refused with a StoreError.
    static constexpr int MaxNoteLength = NameRule::MaxNoteCharacters;
    // Returns the code of the row written last: the last day's piece.
    int InsertTaskLog(
        int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end, const QString& note = QString());
    // The entry of a task that starts being timed at `at`, its end equal to its start; its code.
    int StartTaskLog(int taskCode, int categoryCode, const QDateTime& at);
    // The edited row keeps its code and becomes the last day's piece; earlier days get new rows.
    // Without a note the entry keeps the one it has; an empty note removes it.
    void UpdateTaskLog(int taskLogCode, int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end,
        const std::optional<QString>& note = std::nullopt);
    // Ends the entry being timed at the given moment (the timing session's start plus the time it
    // measured), or at its start when that is earlier; returns that end. A run past midnight ends
    // each day's row at the day's last moment, and the returned end is the last piece's.
    QDateTime EndTaskLogAt(int code, const RunningEntry& running, const QDateTime& at);
    // A switch: ends the entry being timed at `at` as EndTaskLogAt does and starts the next
    // task's entry at that end, or at nextStart when it is later (time left out between the two),
    // both in one transaction: all or nothing.
    SwitchedEntries SwitchTaskLog(int code, const RunningEntry& running, const QDateTime& at, int taskCode,
        int categoryCode, const QDateTime& nextStart = QDateTime());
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
    // Every task with its project's name, projects and tasks in the order they were added.
    QVector<NamedTask> NamedTasks();
    // The task of the newest entry by its start (the last task timed), or nothing without one.
    std::optional<NamedTask> LastTimedTask();
    QVector<TaskLogRow> TaskLogsStartingFrom(const QDateTime& from);
    // The entries that start on the day, newest first (the history of any day).
    QVector<TaskLogRow> TaskLogsOfDay(const QDate& day);
    QVector<TaskTotal> TaskTotals(const QDate& firstDay, const QDate& lastDay);
    QVector<DayTotal> TaskDayTotals(int taskCode, const QDate& firstDay, const QDate& lastDay);
    QVector<ExportRow> ExportRows(const QDate& firstDay, const QDate& lastDay);
    // Each task's time per period over the span, under its project, in the task panel's order
    // (projects, then their tasks) and by period; a task without time in a period has no row.
    QVector<PeriodTotalRow> PeriodTotals(const QDate& firstDay, const QDate& lastDay, TotalsPeriod period);

    // Imports (see core/import). Every stored entry's task and span, read in one pass.
    QVector<EntryKey> EntryKeys();
    // Every project's and every task's code and name (the task's project code too), by code.
    QVector<CategoryRow> ProjectNames();
    QVector<TaskRow> TaskNames();
    // Takes a backup (tagged "import"), then adds the batch's new projects and tasks and writes
    // its entries, each split at midnight, in one transaction. Names come cleaned. Returns the
    // backup's path, or an empty text when the progress said stop: then nothing is written.
    QString WriteImport(ImportBatch batch, const ImportProgress& progress = {});
    // A number that moves whenever another connection (another program, or the command line)
    // has committed a change to the file since; this connection's own commits leave it. A plan
    // made earlier is made again when it moved.
    qint64 OthersCommitMark();

private:
    QSqlQuery& Prepared(const QString& sql) { return m_session.Prepared(sql); }
    QSqlDatabase& Connection() { return m_session.Database(); }
    // Runs a statement whose only value is one code bound as :Code.
    void RunWithCode(const QString& sql, int code);
    void WriteCategorySortOrder(int categoryCode, int sortOrder);
    void WriteTaskListSortOrder(int taskCode, int sortOrder);
    QString TextOfCode(const QString& sql, int code);
    int InsertTaskLogRow(int taskCode, int categoryCode, const TimeSpan& span, const QString& note = QString());
    // The rows of an entry, split at midnight, inside the caller's transaction; the last row's code.
    int InsertTaskLogPieces(
        int taskCode, int categoryCode, const QDateTime& start, const QDateTime& end, const QString& note = QString());
    QDateTime WriteTaskLogEnd(int code, const RunningEntry& running, const QDateTime& at);
    void UpdateTaskLogRow(int taskLogCode, int taskCode, int categoryCode, const TimeSpan& span, const QString& note);
    // The entry's note as stored; empty for none.
    QString TaskLogNote(int code);
    // The notes of the entries that start within the day span, by entry code.
    QHash<int, QString> TaskLogNotes(const QDate& firstDay, const QDate& lastDay);
    int InsertImportedProject(const QString& name);
    int InsertImportedTask(const QString& name, int categoryCode);
    void SetTaskLogSpan(int code, const TimeSpan& span);
    QVector<CategoryRow> ReadCategories(const QString& sql);
    QVector<TaskRow> ReadTasks(QSqlQuery& query);
    QVector<NamedTask> ReadNamedTasks(QSqlQuery& query);

    StoreSession m_session;
    StoreChanges m_changes;
};
