// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/Backup.h"

#include "core/platform/AppFolders.h"
#include "core/store/StoreError.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <sqlite3.h>

#include <memory>

namespace {

const QString kStampFormat = QStringLiteral("yyyyMMdd-HHmmss");

QString Native(const QString& path)
{
    return QDir::toNativeSeparators(path);
}

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};
using Connection = std::unique_ptr<sqlite3, CloseDb>;

Connection OpenFile(const QString& path, int flags)
{
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(QFile::encodeName(path).constData(), &db, flags, nullptr);
    Connection connection(db);
    if (rc != SQLITE_OK)
        throw StoreError(QStringLiteral("Cannot open %1: %2")
                             .arg(Native(path), QString::fromUtf8(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc))));
    return connection;
}

// The whole of source copied page by page into target, in one read transaction of source. Failures
// to write name shownTarget, the copy's name once complete.
void CopyDatabase(const QString& source, const QString& target, const QString& shownTarget)
{
    const Connection from = OpenFile(source, SQLITE_OPEN_READONLY);
    sqlite3* written = nullptr;
    const int opened = sqlite3_open_v2(
        QFile::encodeName(target).constData(), &written, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    const Connection to(written);
    if (opened != SQLITE_OK)
        throw StoreError(QStringLiteral("Cannot write %1 in the folder %2: %3")
                             .arg(QFileInfo(shownTarget).fileName(), Native(QFileInfo(shownTarget).absolutePath()),
                                 QString::fromUtf8(written ? sqlite3_errmsg(written) : sqlite3_errstr(opened))));
    sqlite3_busy_timeout(from.get(), 5000);
    sqlite3_backup* backup = sqlite3_backup_init(to.get(), "main", from.get(), "main");
    if (!backup)
        throw StoreError(
            QStringLiteral("Cannot copy %1: %2").arg(Native(source), QString::fromUtf8(sqlite3_errmsg(to.get()))));
    const int stepped = sqlite3_backup_step(backup, -1);
    sqlite3_backup_finish(backup);
    if (stepped != SQLITE_DONE)
        throw StoreError(QStringLiteral("Cannot copy %1 to %2: %3")
                             .arg(Native(source), Native(shownTarget), QString::fromUtf8(sqlite3_errstr(stepped))));
}

// The time entries a database holds, or -1 when it cannot be read.
qint64 EntriesIn(const QString& path)
{
    try {
        const Connection db = OpenFile(path, SQLITE_OPEN_READONLY);
        sqlite3_stmt* statement = nullptr;
        qint64 entries = -1;
        if (sqlite3_prepare_v2(db.get(), "SELECT count(*) FROM \"TaskLog.DAT\"", -1, &statement, nullptr) == SQLITE_OK
            && sqlite3_step(statement) == SQLITE_ROW)
            entries = sqlite3_column_int64(statement, 0);
        sqlite3_finalize(statement);
        return entries;
    } catch (const StoreError&) {
        return -1;
    }
}

// Removes the oldest copies beyond KeptCopies, but a store that lost entries (emptied, or cut
// short by damage) must not push the last fuller copy out: of the copies due to go, the newest
// that holds more entries than the one just taken stays. Only those are counted.
void Prune(const QString& databasePath, const QString& taken)
{
    const QStringList copies = Backup::Copies(databasePath);
    if (copies.size() <= Backup::KeptCopies)
        return;
    QStringList going = copies.first(copies.size() - Backup::KeptCopies);
    const qint64 entriesNow = EntriesIn(taken);
    for (qsizetype i = going.size() - 1; i >= 0; --i) {
        if (EntriesIn(going[i]) > entriesNow) {
            going.removeAt(i);
            break;
        }
    }
    for (const QString& copy : going)
        QFile::remove(copy);
}

void MoveTo(const QString& from, const QString& to)
{
    QFile file(from);
    if (!file.rename(to))
        throw StoreError(QStringLiteral("Cannot move %1 to %2: %3").arg(Native(from), Native(to), file.errorString()));
}

} // namespace

QString Backup::FolderOf(const QString& databasePath)
{
    return QFileInfo(databasePath).absolutePath() + QStringLiteral("/backup");
}

QStringList Backup::Copies(const QString& databasePath)
{
    const QString base = QFileInfo(databasePath).completeBaseName();
    QDir folder(FolderOf(databasePath));
    QStringList copies;
    for (const QString& name : folder.entryList({ base + QStringLiteral("-*.db") }, QDir::Files, QDir::Name))
        copies << folder.filePath(name);
    return copies;
}

QString Backup::Newest(const QString& databasePath)
{
    const QStringList copies = Copies(databasePath);
    return copies.isEmpty() ? QString() : copies.last();
}

QDateTime Backup::TakenAt(const QString& copyPath)
{
    const QString name = QFileInfo(copyPath).completeBaseName();
    const qsizetype dash = name.indexOf(QLatin1Char('-'));
    return QDateTime::fromString(name.mid(dash + 1, kStampFormat.size()), kStampFormat);
}

QString Backup::Take(const QString& databasePath, const QDateTime& now, const QString& tag)
{
    const QString folder = FolderOf(databasePath);
    if (const QString reason = CreateFolder(folder); !reason.isEmpty())
        throw StoreError(QStringLiteral("Cannot create the folder %1: %2").arg(Native(folder), reason));
    QString name = QFileInfo(databasePath).completeBaseName() + QLatin1Char('-') + now.toString(kStampFormat);
    if (!tag.isEmpty())
        name += QLatin1Char('-') + tag;
    const QString target = folder + QLatin1Char('/') + name + QStringLiteral(".db");
    const QString partial = target + QStringLiteral(".partial");
    QFile::remove(partial);
    try {
        CopyDatabase(databasePath, partial, target);
    } catch (...) {
        QFile::remove(partial);
        throw;
    }
    QFile::remove(target); // a copy taken in the same second is replaced
    QFile written(partial);
    if (!written.rename(target)) {
        QFile::remove(partial);
        throw StoreError(QStringLiteral("Cannot write the backup %1: %2").arg(Native(target), written.errorString()));
    }
    Prune(databasePath, target);
    return target;
}

QString Backup::Restore(const QString& databasePath, const QString& copyPath, const QDateTime& now)
{
    // The copy goes in beside the database first, so that a failure leaves the damaged file where
    // it was.
    const QString incoming = databasePath + QStringLiteral(".restoring");
    QFile::remove(incoming);
    QFile copy(copyPath);
    if (!copy.copy(incoming))
        throw StoreError(QStringLiteral("Cannot copy the backup %1 to %2: %3")
                             .arg(Native(copyPath), Native(incoming), copy.errorString()));

    QString aside = databasePath + QStringLiteral(".damaged-") + now.toString(kStampFormat);
    for (int n = 2; QFile::exists(aside); ++n)
        aside = databasePath + QStringLiteral(".damaged-%1-%2").arg(now.toString(kStampFormat)).arg(n);
    try {
        MoveTo(databasePath, aside);
    } catch (...) {
        QFile::remove(incoming);
        throw;
    }
    // A journal left beside the damaged file belongs to it; replayed into the backup it would
    // damage that too.
    for (const char* suffix : { "-journal", "-wal", "-shm" }) {
        const QString companion = databasePath + QLatin1String(suffix);
        if (QFile::exists(companion))
            MoveTo(companion, aside + QLatin1String(suffix));
    }
    MoveTo(incoming, databasePath);
    return aside;
}
