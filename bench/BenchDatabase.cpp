// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "BenchDatabase.h"

#include "core/store/DbTime.h"
#include "core/store/uDataBase.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdio>
#include <random>
#include <stdexcept>

namespace {

// Turns a failed statement into an exception, so a generation that loses a row stops instead of
// ending with a smaller store.
void Run(QSqlQuery& query)
{
    if (!query.exec())
        throw std::runtime_error(query.lastError().text().toStdString());
}

void Run(QSqlQuery& query, const QString& sql)
{
    if (!query.exec(sql))
        throw std::runtime_error(query.lastError().text().toStdString());
}

void InsertProjectsAndTasks(QSqlQuery& query, const BenchDatabase::Shape& shape)
{
    // No code is bound for a project or task. The later formulas count on empty tables that number
    // their rows from 1 in insertion order.
    query.prepare(QStringLiteral("INSERT INTO \"Category.DAT\" (Selected, CategoryName, SortOrder, FontColor) "
                                 "VALUES (1, :Name, :SortOrder, 'clBlack')"));
    for (int project = 1; project <= shape.projects; ++project) {
        query.bindValue(QStringLiteral(":Name"), QStringLiteral("Project %1").arg(project));
        query.bindValue(QStringLiteral(":SortOrder"), project);
        Run(query);
    }
    query.prepare(QStringLiteral("INSERT INTO \"TaskList.DAT\" (TaskName, CategoryCode, SortOrder) "
                                 "VALUES (:Name, :CategoryCode, :SortOrder)"));
    for (int task = 1; task <= shape.tasks; ++task) {
        query.bindValue(QStringLiteral(":Name"), QStringLiteral("Task %1").arg(task));
        // Deals the tasks out in turn: with 50 projects, task 50 goes to project 50 and task 51 to
        // project 1 again.
        query.bindValue(QStringLiteral(":CategoryCode"), (task - 1) % shape.projects + 1);
        query.bindValue(QStringLiteral(":SortOrder"), task);
        Run(query);
    }
}

// Each day gets its share of the entries, one per equal slot of the day, each starting early in
// its slot and ending within it, so that no entry crosses midnight.
void InsertEntries(QSqlQuery& query, const BenchDatabase::Shape& shape)
{
    query.prepare(QStringLiteral(
        "INSERT INTO \"TaskLog.DAT\" (TaskCode, CategoryCode, StartTime, EndTime, StartInstant, EndInstant) "
        "VALUES (:TaskCode, :CategoryCode, :StartTime, :EndTime, :StartInstant, :EndInstant)"));
    // The fixed seed makes each generation draw the same sequence, so that timings from different
    // runs compare.
    std::mt19937 generator(42);
    std::uniform_int_distribution<int> pickTask(1, shape.tasks);
    const qint64 days = shape.firstDay.daysTo(shape.lastDay) + 1;
    for (qint64 day = 0; day < days; ++day) {
        // Taking the difference of two running totals spreads the rounding, and the days add up to
        // exactly shape.entries. With 500,000 entries over 3,653 days, day 0 gets entries 0 to 135
        // (136) and day 1 starts at 136 and gets 137.
        const qint64 first = day * shape.entries / days;
        const qint64 count = (day + 1) * shape.entries / days - first;
        // With fewer entries than days some days get none; the division below needs a count above
        // zero.
        if (count == 0)
            continue;
        const qint64 slotMs = 86'400'000 / count;
        const QDateTime midnight = DbTime::DayStart(shape.firstDay.addDays(day));
        for (qint64 slot = 0; slot < count; ++slot) {
            // The start falls in the slot's first quarter, and the length is 30 seconds plus less
            // than half a slot. The entry therefore stays inside its slot as long as a quarter
            // slot is at least 30 seconds, which means up to 720 entries a day. At 136 a day a
            // slot is 635,294 ms and an entry ends before 506,470 ms of it.
            const qint64 startMs = slot * slotMs + generator() % (slotMs / 4);
            const qint64 lengthMs = 30'000 + generator() % (slotMs / 2);
            const int task = pickTask(generator);
            query.bindValue(QStringLiteral(":TaskCode"), task);
            // Must stay the same formula as in InsertProjectsAndTasks, or entries would name
            // another project than their task does.
            query.bindValue(QStringLiteral(":CategoryCode"), (task - 1) % shape.projects + 1);
            query.bindValue(QStringLiteral(":StartTime"), DbTime::ToText(midnight.addMSecs(startMs)));
            query.bindValue(QStringLiteral(":EndTime"), DbTime::ToText(midnight.addMSecs(startMs + lengthMs)));
            query.bindValue(QStringLiteral(":StartInstant"), DbTime::Instant(midnight.addMSecs(startMs)));
            query.bindValue(QStringLiteral(":EndInstant"), DbTime::Instant(midnight.addMSecs(startMs + lengthMs)));
            Run(query);
        }
    }
}

void Generate(const QString& path, const BenchDatabase::Shape& shape)
{
    const QString name = QStringLiteral("BenchGenerator");
    {
        // The inner block destroys the query and the connection handle before removeDatabase,
        // which Qt requires.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open())
            throw std::runtime_error(db.lastError().text().toStdString());
        QSqlQuery query(db);
        // Set before BEGIN, since SQLite refuses to change it inside a transaction.
        Run(query, QStringLiteral("PRAGMA synchronous=OFF"));
        // One transaction for all rows spares a commit per insert.
        Run(query, QStringLiteral("BEGIN"));
        InsertProjectsAndTasks(query, shape);
        InsertEntries(query, shape);
        Run(query, QStringLiteral("COMMIT"));
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

QDate BenchDatabase::FirstDay()
{
    return QDate(2016, 1, 1);
}

QDate BenchDatabase::LastDay()
{
    return QDate(2025, 12, 31);
}

// The first store's scope ends before Generate opens the same file through its own connection.
// Adding the indexes last spares their upkeep during the inserts.
void BenchDatabase::Fill(const QString& appPath, const Shape& shape)
{
    {
        // The store lays out the tables; the generator fills them; the store then adds its indexes.
        TVelorinDataBase store(QStringLiteral("BenchLayout"));
        store.Session().OpenSession(appPath);
    }
    Generate(appPath + QStringLiteral("/DATA/") + StoreSession::DatabaseFileName(), shape);
    TVelorinDataBase store(QStringLiteral("BenchLayout"));
    store.Session().OpenSession(appPath);
    store.Session().UpgradeTables();
}

QString BenchDatabase::CachedFile(const QString& cacheDir)
{
    // Only the counts are in the name, as in Velorin-50-200-500000.db. After a change to the
    // dates, the generator or the tables, the old file must be deleted by hand.
    const QString cached = cacheDir + QStringLiteral("/Velorin-%1-%2-%3.db").arg(kProjects).arg(kTasks).arg(kEntries);
    if (QFile::exists(cached))
        return cached;

    std::printf("Generating %d entries into %s ...\n", kEntries, qPrintable(cached));
    std::fflush(stdout);
    QDir().mkpath(cacheDir);
    // Working inside cacheDir keeps the rename on one file system. If Fill throws, the folder is
    // removed and no half-filled file takes the cached name.
    QTemporaryDir work(cacheDir + QStringLiteral("/generating-XXXXXX"));
    Fill(work.path(), Shape());
    const QString file = work.filePath(QStringLiteral("DATA/") + StoreSession::DatabaseFileName());
    // QFile::rename does not overwrite, so this also fails if another run has put its file there
    // meanwhile.
    if (!QFile::rename(file, cached))
        throw std::runtime_error("cannot keep the generated database");
    return cached;
}
