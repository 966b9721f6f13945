// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/QueryExec.h"

#include "core/store/StoreError.h"

#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlDriver>

namespace {

// The first table a statement names in double quotes, quoted, or "the database".
QString TableOf(const QString& sql)
{
    // captured(0) is the whole match, so the name keeps its quotes in the message.
    static const QRegularExpression quoted(QStringLiteral("\"([^\"]+)\""));
    const QRegularExpressionMatch match = quoted.match(sql);
    return match.hasMatch() ? match.captured(0) : QStringLiteral("the database");
}

} // namespace

QString QueryExec::WhatFailed(const QString& sql)
{
    const QString verb = sql.trimmed().section(QLatin1Char(' '), 0, 0).toUpper();
    const QString table = TableOf(sql);
    if (verb == QLatin1String("SELECT"))
        return QStringLiteral("Could not read %1").arg(table);
    if (verb == QLatin1String("INSERT") || verb == QLatin1String("UPDATE") || verb == QLatin1String("DELETE")
        || verb == QLatin1String("REPLACE"))
        return QStringLiteral("Could not write to %1").arg(table);
    if (verb == QLatin1String("CREATE") || verb == QLatin1String("ALTER") || verb == QLatin1String("DROP"))
        return QStringLiteral("Could not change the layout of %1").arg(table);
    return QStringLiteral("Could not use %1").arg(table);
}

namespace {

// The file of the connection the query runs on.
QString DatabaseFileOf(const QSqlQuery& query)
{
    // A query does not tell its connection's name, so the connection is found by the driver both
    // share. The false keeps the lookup from opening a closed connection.
    for (const QString& name : QSqlDatabase::connectionNames()) {
        const QSqlDatabase db = QSqlDatabase::database(name, false);
        if (db.driver() == query.driver())
            return db.databaseName();
    }
    return {};
}

[[noreturn]] void Fail(QSqlQuery& query, const QString& doing = QString())
{
    // The error is built before finish, while the query still holds its failure and its text. An
    // empty doing falls back to WhatFailed.
    const StoreError error(
        query.lastError(), doing.isEmpty() ? QueryExec::WhatFailed(query.lastQuery()) : doing, DatabaseFileOf(query));
    query.finish();
    throw error;
}

} // namespace

void QueryExec::Run(QSqlQuery& query)
{
    if (!query.exec())
        Fail(query);
}

bool QueryExec::Next(QSqlQuery& query)
{
    if (query.next())
        return true;
    // next() is false both at the end of the rows and on a failure; only lastError tells them
    // apart.
    if (query.lastError().isValid())
        Fail(query);
    return false;
}

// Without a row the value is an invalid QVariant. The query is finished before returning, so the
// read does not stay open on the connection.
QVariant QueryExec::FirstValue(QSqlQuery& query)
{
    Run(query);
    QVariant value;
    if (Next(query))
        value = query.value(0);
    query.finish();
    return value;
}

// Like FirstValue, but a failure in either step is reported in the caller's words.
QVariant QueryExec::FirstValueBeforeWrite(QSqlQuery& query, const QString& doing)
{
    if (!query.exec())
        Fail(query, doing);
    QVariant value;
    if (query.next())
        value = query.value(0);
    else if (query.lastError().isValid())
        Fail(query, doing);
    // Ends the read before the caller goes on, as an unfinished SELECT can keep its lock on the
    // file.
    query.finish();
    return value;
}
