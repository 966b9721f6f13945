// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The one-second tick on a full day: 200 listed tasks and 300 history rows, one task timed for
// five hours. Goal: the tick's handler stays under 2 ms. Reports the handler alone and the handler
// with the repaint it causes.
//
//   velorin_tick_bench              measures, on the platform QT_QPA_PLATFORM names
//   velorin_tick_bench --seed DIR   only fills DIR/DATA with the same day, to time the real program

#include "core/platform/Clock.h"
#include "core/platform/TimeZone.h"
#include "core/store/uDataBase.h"
#include "ui/app/uMain.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "ui/tasks/uTaskList.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kProjects = 10;
constexpr int kTasks = 200;
constexpr int kEntries = 300;
constexpr int kTicks = 600;

// 200 tasks over 10 ticked projects, and 300 entries of today between 00:00 and 19:00.
void SeedDay(TVelorinDataBase& dataBase, const QDate& today)
{
    for (int p = 1; p <= kProjects; ++p)
        dataBase.InsertCategory(QStringLiteral("Project %1").arg(p), QStringLiteral("clBlack"));
    for (int t = 1; t <= kTasks; ++t)
        dataBase.InsertTaskList(QStringLiteral("Task number %1").arg(t), (t - 1) % kProjects + 1);
    const QDateTime dayStart(today, QTime(0, 0));
    for (int e = 0; e < kEntries; ++e) {
        const QDateTime start = dayStart.addSecs(e * 228);
        dataBase.InsertTaskLog(e % kTasks + 1, e % kProjects + 1, start, start.addSecs(60 + e % 160));
    }
}

struct Stats {
    double median = 0, p99 = 0, max = 0, mean = 0;
};

Stats Summarise(std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    Stats s;
    s.median = ms[ms.size() / 2];
    s.p99 = ms[ms.size() * 99 / 100];
    s.max = ms.back();
    for (double m : ms)
        s.mean += m / double(ms.size());
    return s;
}

void Print(const char* what, const Stats& s)
{
    std::printf("%-28s median %.3f ms  mean %.3f ms  p99 %.3f ms  max %.3f ms\n", what, s.median, s.mean, s.p99, s.max);
}

int Seed(const QString& appPath)
{
    TVelorinDataBase dataBase;
    dataBase.Session().OpenSession(appPath);
    dataBase.Session().UpgradeTables();
    SeedDay(dataBase, QDate::currentDate());
    std::printf("seeded %s\n", qPrintable(QDir::toNativeSeparators(dataBase.Session().DatabasePath())));
    return 0;
}

int Measure()
{
    QTemporaryDir appFolder;
    QDateTime now(QDate::currentDate(), QTime(20, 0));
    Clock::SetSource([&now] { return now; });
    const QDateTime boot = now.addSecs(-60);
    Clock::SetMonotonicSource([&now, boot] { return boot.msecsTo(now); });

    TVelorinDataBase dataBase;
    TfrmMain window(dataBase, appFolder.path());
    SeedDay(dataBase, now.date());
    window.show();
    TfrmTaskList& tasks = *window.findChild<TfrmTaskList*>(QStringLiteral("frmTaskList"));
    tasks.gridTaskListButtonClick(1, 100);
    std::printf("%d task rows, %d history rows\n", tasks.gridTaskList->model()->rowCount(),
        window.findChild<TfrmTaskLog*>(QStringLiteral("frmTaskLog"))->gridTaskLog->model()->rowCount());
    now = now.addSecs(5 * 3600);
    QCoreApplication::processEvents();

    std::vector<double> handler, withPaint;
    QElapsedTimer timer;
    for (int i = 0; i < kTicks; ++i) {
        now = now.addSecs(1);
        timer.start();
        window.Timing().Tick(); // driven by hand: the armed tick is a second away
        handler.push_back(timer.nsecsElapsed() / 1e6);
        QCoreApplication::processEvents();
        withPaint.push_back(timer.nsecsElapsed() / 1e6);
    }
    Print("tick handler", Summarise(handler));
    Print("tick handler and repaint", Summarise(withPaint));
    Clock::SetSource({});
    Clock::SetMonotonicSource({});
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalTimeZone(); // as the program does
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 3 && args[1] == QLatin1String("--seed"))
        return Seed(args[2]);
    return Measure();
}
