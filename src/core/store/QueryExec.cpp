#include "core/store/QueryExec.h"

#include "core/store/StoreError.h"

#include <QSqlError>

void QueryExec::Run(QSqlQuery& query)
{
    if (!query.exec()) {
        const QString message = query.lastError().text();
        query.finish();
        throw StoreError(message);
    }
}

QVariant QueryExec::FirstValue(QSqlQuery& query)
{
    Run(query);
    QVariant value;
    if (query.next())
        value = query.value(0);
    query.finish();
    return value;
}
