// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

// Copies of the database in DATA/backup, named by the time they were taken
// ("Velorin-20260105-093012.db"), so that the newest sorts last. Each copy is taken with SQLite's
// online backup, which reads a consistent state even while the program has the file open, and
// is renamed into place only when complete.
namespace Backup {

constexpr int KeptCopies = 7;

// DATA/backup beside the database file.
QString FolderOf(const QString& databasePath);

// The copies, oldest first.
QStringList Copies(const QString& databasePath);
// The newest copy, or an empty text when there is none.
QString Newest(const QString& databasePath);
// The time a copy was taken, read from its name.
QDateTime TakenAt(const QString& copyPath);

// Takes a copy stamped with the given time (tag, if any, is added to the name) and removes the
// oldest copies beyond KeptCopies, except the newest of them that holds more time entries than
// the new copy: the last fuller copy outlives a store that lost entries. Returns the copy's path.
// Throws StoreError naming the file.
QString Take(const QString& databasePath, const QDateTime& now, const QString& tag = QString());

// Moves the database file (and a journal beside it) aside under a name that says it is damaged,
// then puts a copy of the backup in its place. Nothing else is touched. The database must not be
// open. Returns the path the damaged file now has. Throws StoreError naming the file.
QString Restore(const QString& databasePath, const QString& copyPath, const QDateTime& now);

} // namespace Backup
