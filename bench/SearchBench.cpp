// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times the history's search on a store seeded by velorin_seed_store: from the request to the
// answer arriving in the asking thread's event loop, through the search's own thread and
// read-only connection, as the search field asks: until the rows shown arrive, and until the
// count and total arrive. Prints the median and the slowest of the runs.
//
//   velorin_search_bench APPDIR [RUNS]

#include "core/platform/TimeZone.h"
#include "core/store/EntrySearchWorker.h"
#include "core/store/StoreSession.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>

#include <algorithm>
#include <cstdio>
#include <utility>
#include <vector>

namespace {

struct Case {
    const char* label;
    QString text;
    int spanDays; // 0: all history
};

struct Times {
    double listed = 0; // the first answer: the rows shown
    double counted = 0; // the count and total too
};

Times TimeOne(EntrySearchWorker& worker, const EntrySearchQuery& query, int& count)
{
    QEventLoop loop;
    QElapsedTimer timer;
    Times times;
    bool first = true;
    const auto found
        = QObject::connect(&worker, &EntrySearchWorker::Found, &loop, [&](int, const EntrySearchResult& result) {
              const double ms = timer.nsecsElapsed() / 1e6;
              if (std::exchange(first, false))
                  times.listed = ms;
              if (!result.counted)
                  return;
              times.counted = ms;
              count = result.count;
              loop.quit();
          });
    const auto failed = QObject::connect(&worker, &EntrySearchWorker::Failed, &loop, [&](int, const QString& reason) {
        std::fprintf(stderr, "search failed: %s\n", qPrintable(reason));
        loop.quit();
    });
    timer.start();
    worker.Search(query);
    loop.exec();
    QObject::disconnect(found);
    QObject::disconnect(failed);
    return times;
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalTimeZone();
    QCoreApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: velorin_search_bench APPDIR [RUNS]\n");
        return 2;
    }
    const int runs = std::max(1, args.value(2, QStringLiteral("15")).toInt());
    EntrySearchWorker worker(args[1] + QStringLiteral("/DATA/") + StoreSession::DatabaseFileName());
    const Case cases[] = {
        { "every entry (\"a\")", QStringLiteral("a"), 0 },
        { "one task of 50 (\"Task 7\")", QStringLiteral("Task 7"), 0 },
        { "eleven tasks (\"task 1\")", QStringLiteral("task 1"), 0 },
        { "one project of 10 (\"Project 3\")", QStringLiteral("Project 3"), 0 },
        { "no match (\"zzz\")", QStringLiteral("zzz"), 0 },
        { "every entry, last 30 days", QStringLiteral("a"), 30 },
    };
    for (const Case& c : cases) {
        EntrySearchQuery query;
        query.text = c.text;
        if (c.spanDays > 0) {
            query.lastDay = QDate::currentDate();
            query.firstDay = query.lastDay.addDays(1 - c.spanDays);
        }
        std::vector<double> listed;
        std::vector<double> counted;
        int count = 0;
        TimeOne(worker, query, count); // the first read maps the file
        for (int run = 0; run < runs; ++run) {
            const Times times = TimeOne(worker, query, count);
            listed.push_back(times.listed);
            counted.push_back(times.counted);
        }
        std::sort(listed.begin(), listed.end());
        std::sort(counted.begin(), counted.end());
        std::printf("%-34s %7d found  rows shown: median %6.1f ms, slowest %6.1f ms;  counted: median %6.1f ms, "
                    "slowest %6.1f ms\n",
            c.label, count, listed[listed.size() / 2], listed.back(), counted[counted.size() / 2], counted.back());
    }
    return 0;
}
