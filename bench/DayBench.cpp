// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history's change of day on a large store: from the step (what Alt+Left and the previous-day
// button do) to the repainted grid, for 200 days back from today, each day read for the first
// time. Goal: at most 20 ms.
//
//   velorin_day_bench APPDIR   on an app folder that velorin_seed_store filled (use a copy: the
//                              window opens the store as the program does)
//   velorin_day_bench          generates 500,000 entries over five years in a temporary folder

#include "BenchDatabase.h"

#include "core/platform/TimeZone.h"
#include "core/store/uDataBase.h"
#include "ui/app/uMain.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

constexpr int kSteps = 200;

void Print(const char* what, std::vector<double> ms)
{
    std::sort(ms.begin(), ms.end());
    std::printf("%-32s median %.2f ms  p90 %.2f ms  p99 %.2f ms  max %.2f ms\n", what, ms[ms.size() / 2],
        ms[ms.size() * 9 / 10], ms[ms.size() * 99 / 100], ms.back());
}

int Measure(const QString& appPath)
{
    TVelorinDataBase dataBase;
    TfrmMain window(dataBase, appPath);
    window.show();
    QApplication::processEvents();
    TfrmTaskLog& history = *window.findChild<TfrmTaskLog*>(QStringLiteral("frmTaskLog"));
    std::printf("today: %d history rows\n", history.gridTaskLog->model()->rowCount());

    std::vector<double> read, painted;
    QElapsedTimer timer;
    for (int step = 0; step < kSteps; ++step) {
        timer.start();
        history.ShowPreviousDay();
        read.push_back(timer.nsecsElapsed() / 1e6);
        history.gridTaskLog->viewport()->repaint();
        painted.push_back(timer.nsecsElapsed() / 1e6);
    }
    std::printf("%d days back, %d rows on the last\n", kSteps, history.gridTaskLog->model()->rowCount());
    Print("step, rows read and set", read);
    Print("step to the repainted grid", painted);
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    PinLocalTimeZone(); // as the program does
    QApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments();
    if (args.size() == 2)
        return Measure(args[1]);
    QTemporaryDir folder;
    BenchDatabase::Shape shape;
    shape.projects = 10;
    shape.tasks = 50;
    shape.lastDay = QDate::currentDate();
    shape.firstDay = shape.lastDay.addYears(-5).addDays(1);
    std::printf("generating %d entries...\n", shape.entries);
    BenchDatabase::Fill(folder.path(), shape);
    return Measure(folder.path());
}
