// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/uDataBase.h"
#include "support/TempAppFolder.h"

#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

// A store on a fresh app folder, with its own connection name so that test functions never share
// a connection.
class StoreUnderTest {
public:
    explicit StoreUnderTest(TempAppFolder::Medium medium = TempAppFolder::Medium::Memory, int busyTimeoutMs = 1500);
    TVelorinDataBase& db() { return *m_db; }
    const TempAppFolder& app() const { return m_app; }
    // Closes the store and opens the same folder with a new store object.
    void Reopen();
    void Close() { m_db.reset(); }

private:
    TempAppFolder m_app;
    int m_busyTimeoutMs;
    std::unique_ptr<TVelorinDataBase> m_db;
};

QString UniqueConnectionName();

// The message of the StoreError the action throws, or an empty text when it throws none.
QString StoreErrorOf(const std::function<void()>& action);

// Runs SQL of the test's own (fixtures, injected faults) on the store's connection.
// Gives false, with the engine's message as a warning, when the SQL fails.
bool ExecSql(TVelorinDataBase& db, const QString& sql);
// The first column of every row of a query of the test's own.
QVariantList ColumnOf(TVelorinDataBase& db, const QString& sql);

// A second connection to the store's file that holds a lock while it lives.
class SecondConnection {
public:
    // begin: "BEGIN IMMEDIATE" (others may read) or "BEGIN EXCLUSIVE" (others may do nothing).
    SecondConnection(const QString& file, const QString& begin);
    ~SecondConnection();
    bool Locked() const { return m_locked; }

private:
    QString m_name;
    bool m_locked = false;
};

// Counts the transactions the store's connection commits while it lives (SQLite's commit hook;
// a statement outside a transaction commits on its own and counts too).
class CommitCounter {
public:
    explicit CommitCounter(TVelorinDataBase& db);
    ~CommitCounter();
    CommitCounter(const CommitCounter&) = delete;
    CommitCounter& operator=(const CommitCounter&) = delete;
    int Count() const { return m_count; }

private:
    static int OnCommit(void* counter);
    void* m_handle = nullptr;
    int m_count = 0;
};

// A time span as "start - end" in the stored text.
QString Span(const QDateTime& start, const QDateTime& end);
// Every stored time entry as "task/project start - end", earliest start first.
QStringList StoredEntries(TVelorinDataBase& db);
