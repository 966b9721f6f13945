// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/BulkReader.h"

#include "core/store/QueryExec.h"
#include "core/store/StoreError.h"

#include <QSqlDatabase>
#include <QSqlDriver>
#include <QSqlError>
#include <QVariant>

#include <sqlite3.h>

namespace {

// The connection Qt's driver opened, or null when it has none open.
sqlite3* HandleOf(const QSqlDatabase& db)
{
    if (!db.isOpen())
        return nullptr;
    const QVariant handle = db.driver()->handle();
    // The driver hands its handle over as a QVariant of its own type, so the type name is checked
    // before the cast below reads it as a pointer.
    if (qstrcmp(handle.typeName(), "sqlite3*") != 0)
        return nullptr;
    return *static_cast<sqlite3* const*>(handle.constData());
}

} // namespace

// Only the pointer sql is kept, and ParameterIndex and Fail read it later, so the text must
// outlive the reader.
BulkReader::BulkReader(const QSqlDatabase& db, const char* sql)
    : m_db(HandleOf(db))
    , m_file(db.databaseName())
    , m_sql(sql)
{
    if (!m_db)
        throw StoreError(QStringLiteral("The database %1 is not open").arg(QDir::toNativeSeparators(m_file)));
    const int prepared = sqlite3_prepare_v2(m_db, sql, -1, &m_statement, nullptr);
    // A constructor that throws runs no destructor, but a failed prepare leaves the statement
    // null, so nothing leaks.
    if (prepared != SQLITE_OK)
        Fail(prepared);
}

BulkReader::~BulkReader()
{
    sqlite3_finalize(m_statement);
}

int BulkReader::ParameterIndex(const char* name) const
{
    const int index = sqlite3_bind_parameter_index(m_statement, name);
    if (index == 0)
        throw StoreError(QStringLiteral("The statement has no parameter %1: %2")
                             .arg(QString::fromUtf8(name), QString::fromUtf8(m_sql)));
    return index;
}

void BulkReader::Bind(const char* name, qint64 value)
{
    // SQLite refuses to bind once stepping has begun, and nothing here resets the statement, so
    // values are bound before the first Next().
    const int bound = sqlite3_bind_int64(m_statement, ParameterIndex(name), value);
    if (bound != SQLITE_OK)
        Fail(bound);
}

void BulkReader::Bind(const char* name, const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // SQLITE_TRANSIENT makes the engine copy the bytes, since utf8 is gone when this method
    // returns.
    const int bound = sqlite3_bind_text64(
        m_statement, ParameterIndex(name), utf8.constData(), utf8.size(), SQLITE_TRANSIENT, SQLITE_UTF8);
    if (bound != SQLITE_OK)
        Fail(bound);
}

bool BulkReader::Next()
{
    // Callers stop at the first false: another step after SQLITE_DONE would run the statement
    // again from its first row.
    const int stepped = sqlite3_step(m_statement);
    if (stepped == SQLITE_ROW)
        return true;
    if (stepped == SQLITE_DONE)
        return false;
    Fail(stepped);
}

bool BulkReader::IsNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

qint64 BulkReader::Int64(int column) const
{
    // A NULL reads as 0 here; only IsNull tells the two apart.
    return sqlite3_column_int64(m_statement, column);
}

QByteArrayView BulkReader::Utf8(int column) const
{
    // The text first, then its length: the length is the converted text's.
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    return { text, sqlite3_column_bytes(m_statement, column) };
}

QString BulkReader::Text(int column) const
{
    const QByteArrayView utf8 = Utf8(column);
    return utf8.isEmpty() ? QString() : QString::fromUtf8(utf8);
}

void BulkReader::Fail(int code) const
{
    // The message belongs to the connection and the next call on it may replace it, so it is taken
    // at once.
    const QSqlError error(
        QString(), QString::fromUtf8(sqlite3_errmsg(m_db)), QSqlError::StatementError, QString::number(code));
    throw StoreError(error, QueryExec::WhatFailed(QString::fromUtf8(m_sql)), m_file);
}
