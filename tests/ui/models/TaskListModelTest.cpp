// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/TaskListModel.h"
#include "core/tracking/Durations.h"
#include "ui/grid/GridRoles.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks how TaskListModel shows a running task in its Total column and which cells it reports as
// changed. The tests fill a model with lines, mark a task as running, send elapsed times and read
// the dataChanged signals from a spy. A tick should touch the running cell alone unless the
// longest total changes, since the bars are drawn against it. Further tests move the running row
// by a sort and a new listing, and stop runs, whose whole seconds then join the stored total.
TaskLine Line(int code, const QString& name, qint64 dayMs)
{
    return { TaskRow{ code, name, 1, code }, QColor(), dayMs };
}

// The rows a dataChanged covered, in the Total column alone; {-1, -1} for none or another column.
std::pair<int, int> ChangedTotals(const QSignalSpy& changed, int signal)
{
    // The signal must have been recorded, as the spy is indexed here without a check of its size.
    const QModelIndex first = changed[signal][0].toModelIndex();
    const QModelIndex last = changed[signal][1].toModelIndex();
    if (first.column() != TaskListModel::Total || last.column() != TaskListModel::Total)
        return { -1, -1 };
    return { first.row(), last.row() };
}

// Valid bar colours are taken as the mark of the running row; a row that does not run must give
// none.
bool ShowsRunningBar(const TaskListModel& model, int row)
{
    return model.index(row, TaskListModel::Total).data(GridRole::BarColors).isValid();
}

} // namespace

class TaskListModelTest : public QObject {
    Q_OBJECT

private slots:
    void tickChangesTheRunningCellOrTheColumn_data();
    void tickChangesTheRunningCellOrTheColumn();
    void runningRowFollowsItsTask();
    void stoppedRunJoinsTheDayInWholeSeconds_data();
    void stoppedRunJoinsTheDayInWholeSeconds();
};

void TaskListModelTest::tickChangesTheRunningCellOrTheColumn_data()
{
    QTest::addColumn<int>("runningTask");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<int>("firstChanged"); // -1: no change at all
    QTest::addColumn<int>("lastChanged");
    // Stored totals of tasks 1, 2 and 3: 3, 5 and 1 seconds.
    QTest::newRow("shorter than the longest: its cell") << 3 << qint64(1000) << 2 << 2;
    // Task 1 reaches 3000 + 2000 = 5000, level with task 2 but not past it, so the other bars keep
    // their scale.
    QTest::newRow("level with the longest: its cell") << 1 << qint64(2000) << 0 << 0;
    // Task 3 reaches 1000 + 6000 = 7000, and the other bars have to shrink against it.
    QTest::newRow("past the longest: every bar") << 3 << qint64(6000) << 0 << 2;
    QTest::newRow("the longest grows: every bar") << 2 << qint64(1000) << 0 << 2;
    QTest::newRow("nothing runs") << 0 << qint64(1000) << -1 << -1;
    QTest::newRow("the running task is not listed") << 9 << qint64(1000) << -1 << -1;
}

void TaskListModelTest::tickChangesTheRunningCellOrTheColumn()
{
    QFETCH(int, runningTask);
    QFETCH(qint64, elapsedMs);
    QFETCH(int, firstChanged);
    QFETCH(int, lastChanged);
    TaskListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetLines({ Line(1, u"Write"_s, 3000), Line(2, u"Read"_s, 5000), Line(3, u"Plan"_s, 1000) });
    if (runningTask)
        model.ShowRunning(runningTask);
    // Made after ShowRunning, so that a change reported at the start of the run is not counted as
    // the tick's.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.SetRunningElapsed(elapsedMs);

    QCOMPARE(changed.size(), firstChanged < 0 ? 0 : 1);
    // With task 0 or 9 the row worked out below would be -1 or 8, neither of which is in the list.
    if (firstChanged < 0)
        return;
    QCOMPARE(ChangedTotals(changed, 0), std::make_pair(firstChanged, lastChanged));
    // The codes run from 1 in the order listed and nothing is sorted here, so task 3 is in row 2.
    const int row = runningTask - 1;
    const qint64 stored = model.RowAt(row).dayMs;
    QCOMPARE(model.TotalMs(row), stored + elapsedMs);
    QCOMPARE(model.index(row, TaskListModel::Total).data().toString(), DurationText(stored + elapsedMs));
}

// A sort and a new listing move the running task's row; the ticks and the running bar go with it.
void TaskListModelTest::runningRowFollowsItsTask()
{
    TaskListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetLines({ Line(1, u"c"_s, 1000), Line(2, u"a"_s, 2000), Line(3, u"b"_s, 3000) });
    model.ShowRunning(1);
    QVERIFY(ShowsRunningBar(model, 0));
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);

    model.sort(TaskListModel::Name, Qt::AscendingOrder);
    // By name the rows are now a, b, c, with task 1 in row 2. Its 1500 stays below the longest
    // total of 3000, so just that cell changes.
    model.SetRunningElapsed(500);
    QCOMPARE(ChangedTotals(changed, 0), std::make_pair(2, 2));
    QVERIFY(ShowsRunningBar(model, 2) && !ShowsRunningBar(model, 0));

    // ShowRunning is not called again: the model has to find task 1 in its new row by itself. With
    // 1600 against 2000 it is still not the longest.
    model.SetLines({ Line(2, u"a"_s, 2000), Line(1, u"c"_s, 1000) });
    changed.clear();
    model.SetRunningElapsed(600);
    QCOMPARE(ChangedTotals(changed, 0), std::make_pair(1, 1));
    QCOMPARE(model.TotalMs(1), 1600);
    QVERIFY(ShowsRunningBar(model, 1));
}

void TaskListModelTest::stoppedRunJoinsTheDayInWholeSeconds_data()
{
    QTest::addColumn<qint64>("dayMs");
    QTest::addColumn<QList<qint64>>("runs");
    QTest::addColumn<qint64>("totalMs");
    // 2999 counts as two whole seconds: 3000 + 2000 = 5000.
    QTest::newRow("a run just short of a second more") << qint64(3000) << QList<qint64>{ 2999 } << qint64(5000);
    // Each run loses its part of a second before it is added: 1000 + 1000, not the 3000 that both
    // make together.
    QTest::newRow("two runs of a second and a half") << qint64(0) << QList<qint64>{ 1500, 1500 } << qint64(2000);
    // The listed total loses its half second too: 3500 and 1500 give 4000, not 5000.
    QTest::newRow("part of a second listed") << qint64(3500) << QList<qint64>{ 1500 } << qint64(4000);
    QTest::newRow("a run under a second") << qint64(0) << QList<qint64>{ 999 } << qint64(0);
}

// The day's total counts each stored run's whole seconds, as the store's entries do.
void TaskListModelTest::stoppedRunJoinsTheDayInWholeSeconds()
{
    QFETCH(qint64, dayMs);
    QFETCH(QList<qint64>, runs);
    QFETCH(qint64, totalMs);
    TaskListModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    // The second task stays the longest at 10000 in every case, so the change of both rows
    // expected below does not depend on a new longest total.
    model.SetLines({ Line(1, u"Write"_s, dayMs), Line(2, u"Read"_s, 10000) });
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    for (qint64 runMs : runs) {
        model.ShowRunning(1);
        model.SetRunningElapsed(runMs);
        // Drops the tick's signals, so that signal 0 below comes from adding the last run.
        changed.clear();
        model.AddStoppedRun(1, runMs);
    }

    QCOMPARE(model.TotalMs(0), totalMs);
    QCOMPARE(model.index(0, TaskListModel::Total).data().toString(), DurationText(totalMs));
    QCOMPARE(ChangedTotals(changed, 0), std::make_pair(0, 1));
    QVERIFY(!ShowsRunningBar(model, 0));
    // Nothing runs any more: a late tick changes nothing.
    changed.clear();
    model.SetRunningElapsed(1000);
    QCOMPARE(changed.size(), 0);
    QCOMPARE(model.TotalMs(0), totalMs);
}

QTEST_MAIN(TaskListModelTest)
#include "TaskListModelTest.moc"
