#include "core/store/TrackingQueries.h"

#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"
#include "core/store/uDataBase.h"

#include <QSqlError>
#include <QSqlQuery>

bool RunningEntryExists(TVelorinDataBase& dataBase, int taskLogCode)
{
    QSqlQuery query(dataBase.Database());
    query.setForwardOnly(true);
    if (!query.prepare(QStringLiteral("Select 1 From \"TaskLog.DAT\" Log Join \"TaskList.DAT\" Task "
                                      "On Task.Code=Log.TaskCode Where Log.Code=:Code")))
        throw StoreError(query.lastError().text());
    query.bindValue(QStringLiteral(":Code"), taskLogCode);
    return QueryExec::FirstValue(query).isValid();
}
