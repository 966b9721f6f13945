// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/RunningTotals.h"

#include <QTest>

using Totals = QList<qint64>;
using Percents = QList<int>;

// Checks the totals behind a column of bars in which one row's stored time grows by the elapsed
// time of a run. Measure takes the stored totals and the running row; each SetElapsed then tells
// whether the longest total changed. The totals and percentages are compared after the last tick,
// when they must fit the longest total as it then stands.
class RunningTotalsTest : public QObject {
    Q_OBJECT

private slots:
    void tick_data();
    void tick();
};

void RunningTotalsTest::tick_data()
{
    QTest::addColumn<int>("runningRow");
    QTest::addColumn<Totals>("ticks");
    QTest::addColumn<QList<bool>>("longestChanged");
    QTest::addColumn<qint64>("longest");
    QTest::addColumn<Percents>("percents");
    // Stored totals 3, 5 and 1 seconds.
    QTest::newRow("stays shorter") << 2 << Totals{ 1000, 2000 } << QList<bool>{ false, false } << qint64(5000)
                                   << Percents{ 60, 100, 60 };
    // Row 0 reaches 3000 + 2000 = 5000, level with the longest total, which has therefore not
    // changed.
    QTest::newRow("draws level") << 0 << Totals{ 2000 } << QList<bool>{ false } << qint64(5000)
                                 << Percents{ 100, 100, 20 };
    // Row 2 reaches 4000, 6000 and 7000, so the longest total changes from the second tick on. Of
    // 7000, the stored 3000 rounds to 43 percent and 5000 to 71.
    QTest::newRow("overtakes, then keeps growing")
        << 2 << Totals{ 3000, 5000, 6000 } << QList<bool>{ false, true, true } << qint64(7000)
        << Percents{ 43, 71, 100 };
    QTest::newRow("the longest grows") << 1 << Totals{ 1000 } << QList<bool>{ true } << qint64(6000)
                                       << Percents{ 50, 100, 17 };
    // A tick carries the whole elapsed time, not an addition to the tick before: the second 1000
    // leaves the longest at 6000.
    QTest::newRow("the same time again") << 1 << Totals{ 1000, 1000 } << QList<bool>{ true, false } << qint64(6000)
                                         << Percents{ 50, 100, 17 };
    QTest::newRow("no running row") << -1 << Totals{ 9000 } << QList<bool>{ false } << qint64(5000)
                                    << Percents{ 60, 100, 20 };
}

// A tick redraws every bar only when the longest total changed with it.
void RunningTotalsTest::tick()
{
    QFETCH(int, runningRow);
    QFETCH(Totals, ticks);
    QFETCH(QList<bool>, longestChanged);
    QFETCH(qint64, longest);
    QFETCH(Percents, percents);
    const Totals stored{ 3000, 5000, 1000 };
    RunningTotals totals;
    totals.Measure(int(stored.size()), runningRow, [&](int row) { return stored[row]; });

    for (int i = 0; i < ticks.size(); ++i)
        QCOMPARE(totals.SetElapsed(ticks[i]), longestChanged[i]);

    QCOMPARE(totals.LongestMs(), longest);
    for (int row = 0; row < stored.size(); ++row) {
        QCOMPARE(totals.TotalMs(row, stored[row]), stored[row] + (row == runningRow ? ticks.last() : 0));
        QCOMPARE(totals.Percent(row, stored[row]), percents[row]);
    }
}

QTEST_APPLESS_MAIN(RunningTotalsTest)
#include "RunningTotalsTest.moc"
