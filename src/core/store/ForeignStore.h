// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

struct sqlite3;

// A SQLite file of another tracker, or of this program on another computer, opened read-only for
// an import. Its statements live here with the store's others. Failures throw StoreError naming
// the file; a file that is no database or is damaged gives the kind Damaged.
class ForeignStore {
public:
    explicit ForeignStore(const QString& path);
    ~ForeignStore();
    ForeignStore(const ForeignStore&) = delete;
    ForeignStore& operator=(const ForeignStore&) = delete;

    // Runs SQLite's quick check over the whole file; Damaged when it finds fault.
    void RequireIntact();
    QStringList TableNames();
    QStringList ColumnNames(const QString& table);

    // Hamster: a fact with its activity and category (empty for none). Times are its local-time
    // texts ("2026-11-03 22:00:00"); a running fact has no end.
    struct HamsterFact {
        int id = 0;
        QString activity;
        QString category;
        QString start;
        QString end;
        bool hasDescription = false;
        int tags = 0;
    };
    QVector<HamsterFact> HamsterFacts();

    // This program's store: an entry with its task's project and name, its instants where the
    // store has them (0 where not) and its local-time texts.
    struct StoredEntry {
        int code = 0;
        QString project;
        QString task;
        qint64 startInstant = 0;
        qint64 endInstant = 0;
        QString start;
        QString end;
        QString note;
    };
    QVector<StoredEntry> VelorinEntries();

    // Charm: a task with its parent's id (0 at the top level), and an event of a task with its
    // times as Charm writes them ("2026-11-03T22:00:00.000", local time); a running event has no
    // end.
    struct CharmTask {
        qint64 id = 0;
        qint64 parent = 0;
        QString name;
    };
    QVector<CharmTask> CharmTasks();
    struct CharmEvent {
        int id = 0;
        qint64 task = 0;
        QString start;
        QString end;
        bool hasComment = false;
    };
    QVector<CharmEvent> CharmEvents();

private:
    [[noreturn]] void Fail(int code, const QString& doing) const;

    QString m_path;
    sqlite3* m_db = nullptr;
};
