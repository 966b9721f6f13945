// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Fills an app folder's DATA with a generated store that ends today, for timing the real program
// (bench/measure-timing.sh): 10 projects, 50 tasks, and the entries spread evenly over the days.
// Today's backup is taken too, as the day's first start of the program would have taken it.
// With --timing, the first task is being timed since a minute ago, with its sign of life in
// TEMP/, as a running program leaves them (bench/measure-command.sh times `velorin status` so).
//
//   velorin_seed_store ENTRIES YEARS APPDIR [--timing]

#include "BenchDatabase.h"

#include "core/platform/TimeZone.h"
#include "core/store/uDataBase.h"
#include "core/tracking/SignOfLife.h"

#include <QCoreApplication>
#include <QDate>
#include <QDir>

#include <cstdio>
#include <exception>

namespace {

void StartTiming(TVelorinDataBase& store, const QString& appFolder)
{
    const TaskRow task = store.TasksOfCategory(store.CategoriesBySortOrder().value(0).code).value(0);
    const QDateTime start = QDateTime::currentDateTime().addSecs(-60);
    const int entry = store.StartTaskLog(task.code, task.categoryCode, start);
    QDir(appFolder).mkpath(QStringLiteral("TEMP"));
    SignOfLifeFile::Write(SignOfLifeFile::PathIn(appFolder),
        { entry, task.code, task.categoryCode, task.name, start, start, QDateTime() });
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalTimeZone(); // as the program does
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    bool entriesOk = false;
    bool yearsOk = false;
    const int entries = args.value(1).toInt(&entriesOk);
    const int years = args.value(2).toInt(&yearsOk);
    const bool timing = args.size() == 5 && args[4] == QStringLiteral("--timing");
    if ((args.size() != 4 && !timing) || !entriesOk || !yearsOk || entries < 0 || years < 1) {
        std::fprintf(stderr, "usage: velorin_seed_store ENTRIES YEARS APPDIR [--timing]\n");
        return 2;
    }
    BenchDatabase::Shape shape;
    shape.projects = 10;
    shape.tasks = 50;
    shape.entries = entries;
    shape.lastDay = QDate::currentDate();
    shape.firstDay = shape.lastDay.addYears(-years).addDays(1);
    try {
        BenchDatabase::Fill(args[3], shape);
        TVelorinDataBase store(QStringLiteral("SeedBackup"));
        store.Session().OpenSession(args[3]);
        store.Session().BackUpIfDue();
        if (timing)
            StartTiming(store, args[3]);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "velorin_seed_store: %s\n", error.what());
        return 1;
    }
    std::printf("%d entries over %d years in %s/DATA\n", entries, years, qPrintable(args[3]));
    return 0;
}
