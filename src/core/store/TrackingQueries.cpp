// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/TrackingQueries.h"

#include "core/store/DbTime.h"
#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/uDataBase.h"

#include <QSqlError>
#include <QSqlQuery>

// Both lookups take one time entry by its code through an inner join with its task, so an entry
// whose task row is gone counts as missing, just like an unknown code. The first needs only to
// know that a row came back, while the second reads the row out. Each prepares a statement on the
// store's connection and throws StoreError when that fails.
bool RunningEntryExists(TVelorinDataBase& dataBase, int taskLogCode)
{
    QSqlQuery query(dataBase.Database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("Select 1 From \"TaskLog.DAT\" Log Join \"TaskList.DAT\" Task "
                                      "On Task.Code=Log.TaskCode Where Log.Code=:Code")))
        throw StoreError(query.lastError().text());
    query.bindValue(QStringLiteral(":Code"), taskLogCode);
    // Asked only before the running entry's end is written: a lock met here keeps that write out.
    return QueryExec::FirstValueBeforeWrite(query, QStringLiteral("Could not write to \"TaskLog.DAT\"")).isValid();
}

std::optional<TaskLogRow> FindRunningEntry(TVelorinDataBase& dataBase, int taskLogCode)
{
    QSqlQuery query(dataBase.Database());
    query.setForwardOnly(true);
    if (!query.prepare(
            QStringLiteral("Select Log.Code, Log.TaskCode, Log.CategoryCode, Log.StartTime, Log.EndTime, "
                           "Log.StartInstant, Log.EndInstant From \"TaskLog.DAT\" Log Join \"TaskList.DAT\" Task "
                           "On Task.Code=Log.TaskCode Where Log.Code=:Code")))
        throw StoreError(query.lastError().text());
    query.bindValue(QStringLiteral(":Code"), taskLogCode);
    QueryExec::Run(query);
    if (!QueryExec::Next(query))
        return std::nullopt;
    // Values go by their position in the Select: the start comes from instant 5 with text 3, the
    // end from instant 6 with text 4. The note is not selected, so it is not filled in here.
    return TaskLogRow{ query.value(0).toInt(), query.value(1).toInt(), query.value(2).toInt(),
        DbTime::StoredMoment(query.value(5), query.value(3)), DbTime::StoredMoment(query.value(6), query.value(4)) };
}
