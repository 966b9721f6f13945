// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Store timings on a generated database of ten years (see BenchDatabase.h). Goals: the day
// totals of all 200 tasks < 10 ms, today's history < 5 ms, a year's task totals and one task's
// day totals < 50 ms each, a year's export < 200 ms; single durable writes are reported.

#include "BenchDatabase.h"

#include "core/platform/TimeZone.h"
#include "core/store/DbTime.h"
#include "core/store/uDataBase.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdio>
#include <memory>

namespace {

TVelorinDataBase* g_store = nullptr;

QDate Today()
{
    return BenchDatabase::LastDay();
}

void DayTotalsOfAllTasks(benchmark::State& state)
{
    const QDateTime first = DbTime::DayStart(Today());
    const QDateTime last = DbTime::DayLastSecond(Today());
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->TaskDurations(first, last));
}

void TodaysHistory(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->TaskLogsStartingFrom(DbTime::DayStart(Today())));
}

void YearTaskTotals(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->TaskTotals(Today().addDays(-364), Today()));
}

void YearDayTotalsOfOneTask(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->TaskDayTotals(7, Today().addDays(-364), Today()));
}

void YearExport(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->ExportRows(Today().addDays(-364), Today()));
}

void DurableInsertTaskLog(benchmark::State& state)
{
    const QDateTime now = QDateTime::currentDateTime();
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->InsertTaskLog(7, 8, now, now));
}

void DurableEndTaskLogAt(benchmark::State& state)
{
    for (auto _ : state) {
        state.PauseTiming();
        const QDateTime start = QDateTime::currentDateTime();
        const int code = g_store->InsertTaskLog(7, 8, start, start);
        state.ResumeTiming();
        g_store->EndTaskLogAt(code, RunningEntry{ start, 7, 8 }, start.addSecs(60));
    }
}

} // namespace

BENCHMARK(DayTotalsOfAllTasks)->Unit(benchmark::kMillisecond);
BENCHMARK(TodaysHistory)->Unit(benchmark::kMillisecond);
BENCHMARK(YearTaskTotals)->Unit(benchmark::kMillisecond);
BENCHMARK(YearDayTotalsOfOneTask)->Unit(benchmark::kMillisecond);
BENCHMARK(YearExport)->Unit(benchmark::kMillisecond);
BENCHMARK(DurableInsertTaskLog)->Unit(benchmark::kMillisecond);
BENCHMARK(DurableEndTaskLogAt)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    PinLocalTimeZone(); // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // Each run works on a copy in the build folder (a real disk, as the durable writes need), so
    // that its writes never reach the cached file.
    const QString cacheDir = QStringLiteral(VELORIN_BENCH_CACHE_DIR);
    const QString cached = BenchDatabase::CachedFile(cacheDir);
    QTemporaryDir appFolder(cacheDir + QStringLiteral("/run-XXXXXX"));
    if (!QDir().mkpath(appFolder.filePath(QStringLiteral("DATA")))
        || !QFile::copy(cached, appFolder.filePath(QStringLiteral("DATA/") + StoreSession::DatabaseFileName())))
        return 1;
    std::printf("Database file: %lld bytes (%.1f MB)\n", QFileInfo(cached).size(),
        double(QFileInfo(cached).size()) / (1024.0 * 1024.0));

    auto store = std::make_unique<TVelorinDataBase>(QStringLiteral("Bench"));
    store->Session().OpenSession(appFolder.path());
    store->Session().UpgradeTables();
    g_store = store.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_store = nullptr;
    return 0;
}
