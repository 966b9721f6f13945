// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// An import of a large Hamster store into a large Velorin store: reading, the plan and the write,
// each timed. Arguments: the stored entries (50,000) and the Hamster facts (50,000); with
// "velorin" first, a second computer's store of that many entries (a quarter of an hour later
// than the stored ones, so that each overlaps one).

#include "core/import/ImportFormat.h"
#include "core/import/ImportPlan.h"
#include "core/platform/TimeZone.h"
#include "core/store/uDataBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <sqlite3.h>

#include <cstdio>

namespace {

// Entries of half an hour, an hour apart, from the first day on, over ten projects of five tasks.
ImportBatch SeedBatch(int entries, const QDateTime& first = QDateTime(QDate(2018, 1, 1), QTime(8, 0)))
{
    ImportBatch batch;
    for (int project = 0; project < 10; ++project) {
        batch.projects.append({ 0, QStringLiteral("Project %1").arg(project) });
        for (int task = 0; task < 5; ++task)
            batch.tasks.append({ 0, QStringLiteral("Task %1").arg(task), project });
    }
    for (int i = 0; i < entries; ++i) {
        const QDateTime start = first.addSecs(qint64(i) * 3600);
        batch.entries.append({ i % int(batch.tasks.size()), start, start.addSecs(1800) });
    }
    return batch;
}

// Hamster's store with the given number of facts, each 40 minutes, from a later day on.
QString MakeHamsterStore(const QString& folder, int facts)
{
    const QString path = folder + QStringLiteral("/hamster.db");
    QFile::copy(QStringLiteral(VELORIN_SOURCE_DIR "/tests/core/import/fixtures/hamster.db"), path);
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    sqlite3* db = nullptr;
    sqlite3_open(QFile::encodeName(path).constData(), &db);
    sqlite3_exec(db, "begin", nullptr, nullptr, nullptr);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(
        db, "insert into facts (activity_id, start_time, end_time) values (?, ?, ?)", -1, &insert, nullptr);
    const QDateTime first(QDate(2021, 6, 1), QTime(7, 10));
    for (int i = 0; i < facts; ++i) {
        const QDateTime start = first.addSecs(qint64(i) * 5400);
        const QByteArray startText = start.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        const QByteArray endText = start.addSecs(2400).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")).toUtf8();
        sqlite3_bind_int(insert, 1, 8 + i % 5);
        sqlite3_bind_text(insert, 2, startText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_bind_text(insert, 3, endText.constData(), -1, SQLITE_TRANSIENT);
        sqlite3_step(insert);
        sqlite3_reset(insert);
    }
    sqlite3_finalize(insert);
    sqlite3_exec(db, "commit", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return path;
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const bool fromVelorin = argc > 1 && qstrcmp(argv[1], "velorin") == 0;
    const int first = fromVelorin ? 2 : 1;
    const int stored = argc > first ? std::atoi(argv[first]) : 50000;
    const int facts = argc > first + 1 ? std::atoi(argv[first + 1]) : 50000;
    QTemporaryDir dir, otherDir;
    TVelorinDataBase db(QStringLiteral("ImportBench"));
    db.Session().OpenSession(dir.path());
    db.WriteImport(SeedBatch(stored));
    QString hamster;
    if (fromVelorin) {
        TVelorinDataBase other(QStringLiteral("ImportBenchOther"));
        other.Session().OpenSession(otherDir.path());
        other.WriteImport(SeedBatch(facts, QDateTime(QDate(2018, 1, 2), QTime(8, 15))));
        other.Session().CloseSession();
        hamster = otherDir.path() + QStringLiteral("/DATA/Velorin.db");
    } else {
        hamster = MakeHamsterStore(dir.path(), facts);
    }

    QElapsedTimer timer;
    timer.start();
    const ImportSource source = ReadImportFile(hamster);
    const qint64 read = timer.restart();
    const ImportPlan plan = MakeImportPlan(db, source, QDateTime::currentDateTime());
    const qint64 planned = timer.restart();
    ApplyImportPlan(db, plan);
    const qint64 written = timer.elapsed();
    std::printf(
        "%d entries into %d entries: read %lld ms, plan %lld ms, write %lld ms (%d new entries), total %lld ms\n",
        facts, stored, read, planned, written, plan.Count(PlanKind::NewEntry), read + planned + written);
    db.Session().CloseSession();
    return 0;
}
