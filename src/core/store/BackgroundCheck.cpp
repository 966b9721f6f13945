// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/BackgroundCheck.h"

#include "core/store/StoreLog.h"

#include <QDir>
#include <QFile>
#include <QMetaObject>

#include <sqlite3.h>

#include <memory>

namespace {

struct CloseDb {
    void operator()(sqlite3* db) const { sqlite3_close_v2(db); }
};

struct FinalizeStatement {
    void operator()(sqlite3_stmt* statement) const { sqlite3_finalize(statement); }
};

constexpr int kLockWaitMs = 5000;
constexpr int kLockPollMs = 20;

// Called every thousand steps of the engine: a non-zero answer ends the check.
int StopRequested(void* stop)
{
    return static_cast<const std::atomic<bool>*>(stop)->load() ? 1 : 0;
}

// Waits for a lock in short sleeps, so that a stop need not wait out the whole wait.
int WaitForLock(void* stop, int attempts)
{
    if (StopRequested(stop) || attempts * kLockPollMs >= kLockWaitMs)
        return 0;
    sqlite3_sleep(kLockPollMs);
    return 1;
}

bool IsDamage(int code)
{
    return (code & 0xFF) == SQLITE_CORRUPT || (code & 0xFF) == SQLITE_NOTADB;
}

// The check's first finding, or an empty text when the file passed or could not be checked.
QString FindingOf(sqlite3* db, std::atomic<bool>& stop)
{
    sqlite3_progress_handler(db, 1000, StopRequested, &stop);
    sqlite3_busy_handler(db, WaitForLock, &stop);
    sqlite3_stmt* raw = nullptr;
    int rc = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &raw, nullptr);
    const std::unique_ptr<sqlite3_stmt, FinalizeStatement> statement(raw);
    if (rc == SQLITE_OK)
        rc = sqlite3_step(statement.get());
    if (rc == SQLITE_ROW) {
        const QString verdict
            = QString::fromUtf8(reinterpret_cast<const char*>(sqlite3_column_text(statement.get(), 0)));
        return verdict == QLatin1String("ok") ? QString() : verdict;
    }
    if (IsDamage(rc))
        return QString::fromUtf8(sqlite3_errmsg(db));
    if (!stop)
        qCWarning(lcStore) << "the background check could not read the database:" << sqlite3_errmsg(db);
    return {};
}

} // namespace

BackgroundCheck::BackgroundCheck(QObject* parent)
    : QObject(parent)
{ }

BackgroundCheck::~BackgroundCheck()
{
    m_stop = true;
    if (m_thread.joinable())
        m_thread.join();
}

void BackgroundCheck::Start(const QString& databasePath)
{
    if (m_thread.joinable())
        return;
    m_thread = std::thread([this, databasePath] { Run(databasePath); });
}

void BackgroundCheck::Run(const QString& databasePath)
{
    sqlite3* raw = nullptr;
    const int opened
        = sqlite3_open_v2(QFile::encodeName(databasePath).constData(), &raw, SQLITE_OPEN_READONLY, nullptr);
    const std::unique_ptr<sqlite3, CloseDb> db(raw);
    QString finding;
    if (opened == SQLITE_OK)
        finding = FindingOf(db.get(), m_stop);
    else
        qCWarning(lcStore) << "the background check could not open the database:" << sqlite3_errstr(opened);
    if (m_stop)
        return;
    const QString damage = finding.isEmpty() ? QString()
                                             : QStringLiteral("The check of the database %1 found it damaged (%2)")
                                                   .arg(QDir::toNativeSeparators(databasePath), finding);
    // Queued to this object's thread; an object destroyed first takes the call with it.
    QMetaObject::invokeMethod(
        this, [this, damage] { emit Finished(damage); }, Qt::QueuedConnection);
}
