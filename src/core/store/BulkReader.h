// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>
#include <QString>

class QSqlDatabase;
struct sqlite3;
struct sqlite3_stmt;

// One statement run straight on SQLite over the session's own connection, for listings of many
// rows. Qt's driver turns every column of every row into a QVariant, and a text into a QString,
// before anyone asks for it; a year's export spent most of its time there. Here a column is read
// only when asked, as a 64-bit number or as the engine's own UTF-8 bytes.
//
// Only the store's own .cpp files use it. It runs inside the same connection as every other
// statement, so it sees the same data, the same transaction and the same busy timeout. Failures
// throw StoreError with what was being done, the database file and the engine's reason.
class BulkReader {
public:
    // Prepares sql on the open connection db.
    BulkReader(const QSqlDatabase& db, const char* sql);
    ~BulkReader();
    BulkReader(const BulkReader&) = delete;
    BulkReader& operator=(const BulkReader&) = delete;

    // Binds a value to the parameter of that name (":StartTime"); an unknown name throws.
    void Bind(const char* name, qint64 value);
    void Bind(const char* name, const QString& text);

    // Steps to the next row; false after the last. A row that cannot be read (a lock, a damaged
    // page met halfway through) throws, rather than ending the rows early.
    bool Next();

    // The current row's columns, counted from 0.
    bool IsNull(int column) const;
    qint64 Int64(int column) const;
    // The column's text as the engine holds it, valid until the next Next(). A NULL reads as empty.
    QByteArrayView Utf8(int column) const;
    // The column's text; a NULL or empty text gives an empty QString without allocating.
    QString Text(int column) const;

private:
    int ParameterIndex(const char* name) const;
    [[noreturn]] void Fail(int code) const;

    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_statement = nullptr;
    QString m_file;
    const char* m_sql;
};
