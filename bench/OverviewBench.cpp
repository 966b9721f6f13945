// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's searches and the CSV export on the generated database of ten years (see
// BenchDatabase.h). Goals: a year's pie search and one task's days over a year < 20 ms each; a
// year's export (about 50,000 lines) < 60 ms end to end: query, text and the file on disk; the
// year's totals by week < 30 ms, query and table.
//
// VELORIN_BENCH_STORE=path/Velorin.db runs them on that database instead, e.g. one that
// velorin_seed_store made (50 tasks, 500,000 entries over 5 years: 100,000 in the last year).

#include "BenchDatabase.h"

#include "core/formats/ExportCsv.h"
#include "core/formats/ExportFile.h"
#include "core/platform/TimeZone.h"
#include "core/store/uDataBase.h"
#include "core/totals/TotalsTable.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

TVelorinDataBase* g_store = nullptr;
QString g_exportPath;

QDate LastDay()
{
    return BenchDatabase::LastDay();
}

QDate YearBefore()
{
    return LastDay().addDays(-364);
}

void YearPieSearch(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->TaskTotals(YearBefore(), LastDay()));
}

void YearDaysOfOneTask(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->TaskDayTotals(7, YearBefore(), LastDay()));
}

void YearExportRows(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_store->ExportRows(YearBefore(), LastDay()));
}

void YearExportText(benchmark::State& state, ExportTimeForm form)
{
    const QVector<ExportRow> rows = g_store->ExportRows(YearBefore(), LastDay());
    const QStringList header{ QStringLiteral("Task Name"), QStringLiteral("Start"), QStringLiteral("End"),
        QStringLiteral("Duration"), QStringLiteral("Project Name") };
    for (auto _ : state)
        benchmark::DoNotOptimize(ExportCsvBytes(rows, header, form, QLocale(QLocale::English, QLocale::UnitedStates)));
}

void YearExportEndToEnd(benchmark::State& state, ExportTimeForm form)
{
    const QStringList header{ QStringLiteral("Task Name"), QStringLiteral("Start"), QStringLiteral("End"),
        QStringLiteral("Duration"), QStringLiteral("Project Name") };
    const QLocale locale(QLocale::English, QLocale::UnitedStates);
    for (auto _ : state) {
        const QVector<ExportRow> rows = g_store->ExportRows(YearBefore(), LastDay());
        SaveExportFile(g_exportPath, ExportCsvBytes(rows, header, form, locale));
    }
    state.counters["lines"] = double(g_store->ExportRows(YearBefore(), LastDay()).size() + 1);
}

void YearTotalsByWeek(benchmark::State& state)
{
    for (auto _ : state) {
        const QVector<PeriodTotalRow> rows = g_store->PeriodTotals(YearBefore(), LastDay(), TotalsPeriod::Week);
        benchmark::DoNotOptimize(BuildTotalsTable(rows, YearBefore(), LastDay(), TotalsPeriod::Week));
    }
}

} // namespace

BENCHMARK(YearPieSearch)->Unit(benchmark::kMillisecond);
BENCHMARK(YearDaysOfOneTask)->Unit(benchmark::kMillisecond);
BENCHMARK(YearTotalsByWeek)->Unit(benchmark::kMillisecond);
BENCHMARK(YearExportRows)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearExportText, locale, ExportTimeForm::Locale)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearExportText, kor, ExportTimeForm::Iso)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearExportEndToEnd, locale, ExportTimeForm::Locale)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(YearExportEndToEnd, kor, ExportTimeForm::Iso)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv)
{
    PinLocalTimeZone(); // as the program does
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    // A copy of the cached database, so that the indexes the upgrade adds never reach the cache.
    const QString cacheDir = QStringLiteral(VELORIN_BENCH_CACHE_DIR);
    const QString seeded = qEnvironmentVariable("VELORIN_BENCH_STORE");
    const QString cached = seeded.isEmpty() ? BenchDatabase::CachedFile(cacheDir) : seeded;
    QDir().mkpath(cacheDir);
    QTemporaryDir appFolder(cacheDir + QStringLiteral("/overview-XXXXXX"));
    if (!QDir().mkpath(appFolder.filePath(QStringLiteral("DATA")))
        || !QFile::copy(cached, appFolder.filePath(QStringLiteral("DATA/") + StoreSession::DatabaseFileName())))
        return 1;
    g_exportPath = appFolder.filePath(QStringLiteral("export.csv"));

    auto store = std::make_unique<TVelorinDataBase>(QStringLiteral("OverviewBench"));
    store->Session().OpenSession(appFolder.path());
    store->Session().UpgradeTables();
    g_store = store.get();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    g_store = nullptr;
    return 0;
}
