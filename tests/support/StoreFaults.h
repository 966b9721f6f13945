// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <memory>
#include <thread>

struct sqlite3;

// Real faults for the store: a lock held by another connection, a damaged page.

// A second connection to a database file that holds its write lock (BEGIN EXCLUSIVE) until
// released, the way another program would.
class LockHolder {
public:
    explicit LockHolder(const QString& databasePath);
    ~LockHolder();
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

    void Release();
    // Lets go from another thread after the given time, while this thread waits on the lock.
    void ReleaseAfter(int milliseconds);

private:
    sqlite3* m_db = nullptr;
    std::thread m_releaser;
};

// Overwrites one leaf page of the named index of a database with bytes that are no page at all. Every row of the table
// stays readable by a scan; PRAGMA quick_check fails. Returns false when the index has no such page.
bool DamageIndexPage(const QString& databasePath, const QString& indexName);

// Opens a store on the app folder and leaves behind what a session leaves when the program dies with
// the store open (a crash, a kill, a power loss): the files it keeps in TEMP while open stay.
void LeaveSessionUnclosed(const QString& appPath);

// A folder that cannot be written while this lives: its mode bits taken away, or, for root, who
// ignores them, a read-only file system mounted over it. Ready() is false when neither could be
// done (the test then skips).
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(const QString& path);
    ~ReadOnlyFolder();
    ReadOnlyFolder(const ReadOnlyFolder&) = delete;
    ReadOnlyFolder& operator=(const ReadOnlyFolder&) = delete;
    bool Ready() const { return m_ready; }

private:
    QString m_path;
    bool m_mounted = false;
    bool m_ready = false;
};

// The whole file, for comparing before and after.
QByteArray FileBytes(const QString& path);

// ---- write faults

#include <QString>

#include <memory>

class TVelorinDataBase;

// A real failure of every write to the time entries, injected into an open store and lifted again:
// a trigger that aborts (a full disk), the connection made read-only, or another connection
// holding the database's write lock (past the store's busy timeout).
class StoreFault {
public:
    enum class Kind { Trigger, ReadOnly, Lock };
    StoreFault(TVelorinDataBase& db, Kind kind);
    ~StoreFault();
    StoreFault(const StoreFault&) = delete;
    StoreFault& operator=(const StoreFault&) = delete;

    // The failure ends; writes succeed again.
    void Lift();
    // A word the engine's message holds for this failure.
    QString MessagePart() const;

private:
    TVelorinDataBase& m_db;
    Kind m_kind;
    QString m_lockConnection;
    bool m_active = true;
};
