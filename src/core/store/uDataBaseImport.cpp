// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Clock.h"
#include "core/store/Backup.h"
#include "core/store/BulkReader.h"
#include "core/store/DbTime.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/Transaction.h"
#include "core/store/uDataBase.h"

#include <QSqlQuery>

// What an import of another tracker's data reads of the store, and its one write. The keys are
// read in one pass so that a large import never asks the store once per entry.

namespace {

// The stored instant when the row has one, otherwise the instant worked out from its time text.
qint64 InstantOr(const BulkReader& rows, int instantColumn, int textColumn)
{
    if (!rows.IsNull(instantColumn))
        return rows.Int64(instantColumn);
    return DbTime::InstantOfText(rows.Text(textColumn));
}

// How often the progress is told while entries are written.
constexpr qsizetype kProgressStep = 500;

} // namespace

QVector<EntryKey> TVelorinDataBase::EntryKeys()
{
    m_session.RequireOpen();
    // The instants in columns 1 and 2 have their texts in 3 and 4; InstantOr is given them in
    // these pairs.
    BulkReader rows(Connection(), "Select TaskCode, StartInstant, EndInstant, StartTime, EndTime From \"TaskLog.DAT\"");
    QVector<EntryKey> keys;
    while (rows.Next())
        keys.append({ int(rows.Int64(0)), InstantOr(rows, 1, 3), InstantOr(rows, 2, 4) });
    return keys;
}

QVector<CategoryRow> TVelorinDataBase::ProjectNames()
{
    m_session.RequireOpen();
    BulkReader rows(Connection(), "Select Code, CategoryName From \"Category.DAT\" Order By Code");
    QVector<CategoryRow> projects;
    while (rows.Next()) {
        // Only the code and the name are filled in; the other fields are not read.
        CategoryRow project;
        project.code = int(rows.Int64(0));
        project.name = rows.Text(1);
        projects.append(project);
    }
    return projects;
}

QVector<TaskRow> TVelorinDataBase::TaskNames()
{
    m_session.RequireOpen();
    BulkReader rows(Connection(), "Select Code, TaskName, CategoryCode From \"TaskList.DAT\" Order By Code");
    QVector<TaskRow> tasks;
    while (rows.Next())
        tasks.append({ .code = int(rows.Int64(0)), .name = rows.Text(1), .categoryCode = int(rows.Int64(2)) });
    return tasks;
}

int TVelorinDataBase::InsertImportedProject(const QString& name)
{
    // A new project starts out ticked and in black. SortOrder is not named, so the table's default
    // applies.
    QSqlQuery& query = Prepared(QStringLiteral(
        "Insert Into \"Category.DAT\" (Selected,CategoryName,FontColor) Values(True,:CategoryName,'clBlack')"));
    query.bindValue(QStringLiteral(":CategoryName"), name);
    QueryExec::Run(query);
    // The key of the row just inserted, which WriteImport puts into the batch for the rows that
    // refer to it.
    return query.lastInsertId().toInt();
}

int TVelorinDataBase::InsertImportedTask(const QString& name, int categoryCode)
{
    QSqlQuery& query = Prepared(
        QStringLiteral("Insert Into \"TaskList.DAT\" (TaskName,CategoryCode) Values(:TaskName,:CategoryCode)"));
    query.bindValue(QStringLiteral(":TaskName"), name);
    query.bindValue(QStringLiteral(":CategoryCode"), categoryCode);
    QueryExec::Run(query);
    return query.lastInsertId().toInt();
}

QString TVelorinDataBase::WriteImport(ImportBatch batch, const ImportProgress& progress)
{
    m_session.RequireOpen();
    // Taken before the transaction begins, so the backup holds none of the import's rows.
    const QString backup = Backup::Take(m_session.DatabasePath(), Clock::Now(), QStringLiteral("import"));
    // Leaving before Commit, by the stop below or by an exception, also takes back the projects
    // and tasks added here.
    Transaction transaction(Connection());
    // Code 0 marks a project the store does not have yet; the others keep their code.
    for (ImportProject& project : batch.projects)
        if (project.code == 0)
            project.code = InsertImportedProject(project.name);
    // Runs after the projects, because task.project is an index into the batch and not a code: if
    // projects[2] was just given code 17, a new task with project 2 is stored with CategoryCode
    // 17.
    for (ImportTask& task : batch.tasks)
        if (task.code == 0)
            task.code = InsertImportedTask(task.name, batch.projects[task.project].code);
    for (qsizetype i = 0; i < batch.entries.size(); ++i) {
        // Asked before entries 0, 500, 1000 and so on; an answer of false ends the import with
        // nothing written.
        if (progress && i % kProgressStep == 0 && !progress(i))
            return QString();
        const ImportEntry& entry = batch.entries[i];
        const ImportTask& task = batch.tasks[entry.task];
        // Converted to local time first, since the split at midnight goes by local days.
        InsertTaskLogPieces(task.code, batch.projects[task.project].code, entry.start.toLocalTime(),
            entry.end.toLocalTime(), entry.note);
    }
    transaction.Commit();
    // The final count, told after the commit, so the answer no longer matters and is ignored.
    if (progress)
        progress(batch.entries.size());
    // Sent only once the commit has succeeded, so a stopped or failed import announces no change.
    m_changes.NotifyTasks();
    m_changes.NotifyEntries();
    return backup;
}

qint64 TVelorinDataBase::OthersCommitMark()
{
    m_session.RequireOpen();
    // SQLite's data_version has meaning only when compared with an earlier value from this same
    // connection.
    return QueryExec::FirstValue(Prepared(QStringLiteral("PRAGMA data_version"))).toLongLong();
}
