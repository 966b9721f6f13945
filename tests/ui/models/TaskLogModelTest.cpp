// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/TaskLogModel.h"
#include "core/formats/DateTimeText.h"
#include "core/tracking/Durations.h"
#include "ui/grid/GridRoles.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks the log of time entries while one of them is still being timed and after it ends. The
// Entries fixture lists two ended entries and puts the running one on top; the tests then sort the
// model, send it elapsed times or end the run, and read cells, sort keys and dataChanged signals.
// The times carry milliseconds on purpose: sort keys and durations must go by whole seconds, while
// an entry keeps its exact end.
QDateTime At(int hour, int minute, int second = 0, int ms = 0)
{
    return QDateTime(QDate(2024, 3, 7), QTime(hour, minute, second, ms));
}

TaskLogLine Stored(int code, const QDateTime& start, const QDateTime& end)
{
    return TaskLogModel::LineOf({ code, 1, 1, start, end }, u"Write"_s, false);
}

// Two stored entries of 30 and 10 minutes, and the entry being timed (code 3) since 11:00 as the
// first row.
struct Entries {
    // The members exist before this body runs, so the tester already watches while the lines are
    // set and the running entry is inserted.
    Entries()
    {
        model.SetLines({ Stored(2, At(10, 0), At(10, 10, 0, 700)), Stored(1, At(9, 0), At(9, 30)) });
        // A running entry has its start as its end too; the flag, not the dates, marks it as
        // running.
        model.InsertRunning(TaskLogModel::LineOf({ 3, 1, 1, kRunningStart, kRunningStart }, u"Plan"_s, true));
    }

    QVariant Cell(int row, int col, int role = Qt::DisplayRole) const { return model.index(row, col).data(role); }
    QList<int> Codes() const
    {
        QList<int> codes;
        for (const TaskLogLine& line : model.Rows())
            codes << line.entry.code;
        return codes;
    }

    const QDateTime kRunningStart = At(11, 0, 0, 400);
    TaskLogModel model;
    QAbstractItemModelTester tester{ &model, QAbstractItemModelTester::FailureReportingMode::QtTest };
};

} // namespace

class TaskLogModelTest : public QObject {
    Q_OBJECT

private slots:
    void runningEntryHasNoEnd();
    void tickChangesTheRunningCellOrTheColumn_data();
    void tickChangesTheRunningCellOrTheColumn();
    void endRunningStoresTheEnd();
};

// The running End shows "-" and has no sort key: it sorts before every stored end.
void TaskLogModelTest::runningEntryHasNoEnd()
{
    Entries entries;
    QCOMPARE(entries.Codes(), (QList<int>{ 3, 2, 1 }));
    QCOMPARE(entries.Cell(0, TaskLogModel::End).toString(), u"-"_s);
    QVERIFY(!entries.Cell(0, TaskLogModel::End, GridRole::SortKey).isValid());
    QCOMPARE(entries.Cell(0, TaskLogModel::Start).toString(), DateTimeToText(entries.kRunningStart));
    QCOMPARE(entries.Cell(0, TaskLogModel::Start, GridRole::SortKey), QVariant(At(11, 0)));
    // The entry was stored with its end at 10:10:00.700; the key drops the 700 ms.
    QCOMPARE(entries.Cell(1, TaskLogModel::End, GridRole::SortKey), QVariant(At(10, 10)));
    QCOMPARE(entries.Cell(1, TaskLogModel::Duration).toString(), u"00:10:00"_s);

    entries.model.sort(TaskLogModel::End, Qt::AscendingOrder);
    // The ended entries follow by their ends, 9:30 for entry 1 and 10:10 for entry 2.
    QCOMPARE(entries.Codes(), (QList<int>{ 3, 1, 2 }));
    entries.model.sort(TaskLogModel::End, Qt::DescendingOrder);
    QCOMPARE(entries.Codes(), (QList<int>{ 2, 1, 3 }));
    entries.model.sort(TaskLogModel::Start, Qt::AscendingOrder);
    QCOMPARE(entries.Codes(), (QList<int>{ 1, 2, 3 }));
}

void TaskLogModelTest::tickChangesTheRunningCellOrTheColumn_data()
{
    QTest::addColumn<qint64>("elapsedMs");
    // The first changed row needs no column of its own: it is 0 both when the running cell changes
    // alone and when all bars do, as the running entry is on top.
    QTest::addColumn<int>("lastChanged");
    QTest::newRow("shorter than the longest: its cell") << qint64(60'000) << 0;
    // 31 minutes pass the 30 of entry 1, so the bars of all three rows change.
    QTest::newRow("past the longest: every bar") << qint64(31 * 60'000) << 2;
}

void TaskLogModelTest::tickChangesTheRunningCellOrTheColumn()
{
    QFETCH(qint64, elapsedMs);
    QFETCH(int, lastChanged);
    Entries entries;
    QSignalSpy changed(&entries.model, &QAbstractItemModel::dataChanged);

    entries.model.SetRunningElapsed(elapsedMs);

    QCOMPARE(changed.size(), 1);
    QCOMPARE(changed[0][0].toModelIndex(), entries.model.index(0, TaskLogModel::Duration));
    QCOMPARE(changed[0][1].toModelIndex(), entries.model.index(lastChanged, TaskLogModel::Duration));
    QCOMPARE(entries.Cell(0, TaskLogModel::Duration).toString(), DurationText(elapsedMs));
}

void TaskLogModelTest::endRunningStoresTheEnd()
{
    Entries entries;
    // This elapsed time must not outlive the run: the total checked below is 20 minutes, taken
    // from the start and the end, and not these 5 seconds.
    entries.model.SetRunningElapsed(5000);
    QSignalSpy changed(&entries.model, &QAbstractItemModel::dataChanged);
    const QDateTime end = At(11, 20, 0, 900);

    entries.model.EndRunning(3, end);

    QVERIFY(!entries.model.RowAt(0).running);
    // The entry keeps the 900 ms of its end, which the sort key checked below leaves out.
    QCOMPARE(entries.model.RowAt(0).entry.end, end);
    QCOMPARE(entries.Cell(0, TaskLogModel::End).toString(), DateTimeToText(end));
    QCOMPARE(entries.Cell(0, TaskLogModel::End, GridRole::SortKey), QVariant(At(11, 20)));
    // 20 minutes and half a second: the whole seconds count, against the longest of 30 minutes.
    QCOMPARE(entries.model.TotalMs(0), 20 * 60'000);
    // 20 of 30 minutes are 66.7 percent, rounded to 67.
    QCOMPARE(entries.Cell(0, TaskLogModel::Duration, GridRole::BarPercent).toInt(), 67);
    // The first signal has to cover every column of the ended row, as its End, Duration and bar
    // change together. Of the second, only its presence is checked.
    QCOMPARE(changed.size(), 2);
    QCOMPARE(changed[0][0].toModelIndex(), entries.model.index(0, 0));
    QCOMPARE(changed[0][1].toModelIndex(), entries.model.index(0, TaskLogModel::ColumnCount - 1));
    // Nothing runs any more: a late tick changes nothing.
    changed.clear();
    entries.model.SetRunningElapsed(6000);
    QCOMPARE(changed.size(), 0);
}

QTEST_MAIN(TaskLogModelTest)
#include "TaskLogModelTest.moc"
