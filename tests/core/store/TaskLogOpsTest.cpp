// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StoreTestKit.h"

#include "core/store/DbTime.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Writes time entries into a fresh store and reads them back, checking how spans are cut at
// midnight and how durations are summed. Inserting, correcting and ending an entry share the
// cutting rule: a day's piece ends at 23:59:59.999 and the next starts at 00:00. They differ in
// which piece carries the entry's code. The data methods list the expected pieces as Span texts,
// oldest first, while TaskLogsStartingFrom returns the newest first, so some checks read it from
// the back.
QDateTime Midnight(int year, int month, int day)
{
    return At(year, month, day);
}

// Where a day's piece of a span across midnight ends: a millisecond before the next midnight.
QDateTime DayEnd(int year, int month, int day)
{
    return At(year, month, day, 23, 59, 59, 999);
}

} // namespace

class TaskLogOpsTest : public QObject {
    Q_OBJECT

private slots:
    void insertSplitsAtEveryMidnight_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("same day") << At(2026, 12, 17, 22) << At(2026, 12, 17, 23, 30)
                                  << QStringList{ Span(At(2026, 12, 17, 22), At(2026, 12, 17, 23, 30)) };
        QTest::newRow("across one midnight") << At(2026, 12, 17, 23) << At(2026, 12, 18, 1)
                                             << QStringList{ Span(At(2026, 12, 17, 23), DayEnd(2026, 12, 17)),
                                                    Span(Midnight(2026, 12, 18), At(2026, 12, 18, 1)) };
        // An end at midnight still opens the next day: the second piece starts and ends at 00:00
        // on the 18th and has no length. The first piece is a millisecond short of an hour.
        QTest::newRow("ending exactly at midnight") << At(2026, 12, 17, 23) << Midnight(2026, 12, 18)
                                                    << QStringList{ Span(At(2026, 12, 17, 23), DayEnd(2026, 12, 17)),
                                                           Span(Midnight(2026, 12, 18), Midnight(2026, 12, 18)) };
        QTest::newRow("across three midnights, whole days in between")
            << At(2026, 12, 17, 22) << At(2026, 12, 20, 1, 0, 0, 250)
            << QStringList{ Span(At(2026, 12, 17, 22), DayEnd(2026, 12, 17)),
                   Span(Midnight(2026, 12, 18), DayEnd(2026, 12, 18)),
                   Span(Midnight(2026, 12, 19), DayEnd(2026, 12, 19)),
                   Span(Midnight(2026, 12, 20), At(2026, 12, 20, 1, 0, 0, 250)) };
        // The last millisecond of a day is still the day's: a start there keeps a first piece.
        QTest::newRow("start at 23:59:59.500")
            << At(2026, 12, 17, 23, 59, 59, 500) << At(2026, 12, 18, 0, 0, 30)
            << QStringList{ Span(At(2026, 12, 17, 23, 59, 59, 500), DayEnd(2026, 12, 17)),
                   Span(Midnight(2026, 12, 18), At(2026, 12, 18, 0, 0, 30)) };
        // The first piece has no length, because start and day end are the same millisecond. It is
        // kept all the same, so the entry still has a row on the day it began.
        QTest::newRow("start at 23:59:59.999") << DayEnd(2026, 12, 17) << At(2026, 12, 19, 0, 0, 30)
                                               << QStringList{ Span(DayEnd(2026, 12, 17), DayEnd(2026, 12, 17)),
                                                      Span(Midnight(2026, 12, 18), DayEnd(2026, 12, 18)),
                                                      Span(Midnight(2026, 12, 19), At(2026, 12, 19, 0, 0, 30)) };
        QTest::newRow("across a month end") << At(2026, 1, 31, 23, 30) << At(2026, 2, 1, 0, 30)
                                            << QStringList{ Span(At(2026, 1, 31, 23, 30), DayEnd(2026, 1, 31)),
                                                   Span(Midnight(2026, 2, 1), At(2026, 2, 1, 0, 30)) };
        QTest::newRow("across the year end") << At(2026, 12, 31, 23, 30) << At(2027, 1, 1, 0, 30)
                                             << QStringList{ Span(At(2026, 12, 31, 23, 30), DayEnd(2026, 12, 31)),
                                                    Span(Midnight(2027, 1, 1), At(2027, 1, 1, 0, 30)) };
    }

    // Compares the complete contents of the store, so a piece too many shows up as surely as a
    // missing one. The older entry with codes 5/6 must come through the split unchanged.
    void insertSplitsAtEveryMidnight()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, rows);
        StoreUnderTest store;
        store.db().InsertTaskLog(5, 6, At(2026, 1, 1, 8), At(2026, 1, 1, 9)); // an older entry

        const int code = store.db().InsertTaskLog(7, 8, start, end);

        QStringList expected{ u"5/6 "_s + Span(At(2026, 1, 1, 8), At(2026, 1, 1, 9)) };
        for (const QString& row : rows)
            expected << u"7/8 "_s + row;
        QCOMPARE(StoredEntries(store.db()), expected);
        // The first row is the latest piece, so the code returned must be that of the last day.
        // For the span across three midnights that is the piece of December 20th, not the one of
        // the 17th.
        const TaskLogRow newest = store.db().TaskLogsStartingFrom(start).value(0);
        QCOMPARE(code, newest.code);
    }

    void correctionAcrossMidnightKeepsTheCodeOnTheLastDay_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("earlierRows");
        QTest::addColumn<QString>("editedRow");

        QTest::newRow("same day") << At(2026, 12, 17, 9) << At(2026, 12, 17, 11) << QStringList{}
                                  << Span(At(2026, 12, 17, 9), At(2026, 12, 17, 11));
        QTest::newRow("across two midnights") << At(2026, 12, 16, 23) << At(2026, 12, 18, 1)
                                              << QStringList{ Span(At(2026, 12, 16, 23), DayEnd(2026, 12, 16)),
                                                     Span(Midnight(2026, 12, 17), DayEnd(2026, 12, 17)) }
                                              << Span(Midnight(2026, 12, 18), At(2026, 12, 18, 1));
    }

    // Moves an existing entry to a new span, task and project. The piece on the last day must keep
    // the entry's code, and the days before it get rows of their own.
    void correctionAcrossMidnightKeepsTheCodeOnTheLastDay()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, earlierRows);
        QFETCH(QString, editedRow);
        StoreUnderTest store;
        const int edited = store.db().InsertTaskLog(1, 1, At(2026, 12, 17, 10), At(2026, 12, 17, 10, 30));
        // Lies before both tested starts, so the query below leaves it out. It is inserted after
        // the edited entry, so its code serves as the mark that new rows must exceed.
        const int other = store.db().InsertTaskLog(1, 1, At(2026, 12, 15, 10), At(2026, 12, 15, 10, 30));

        store.db().UpdateTaskLog(edited, 2, 3, start, end);

        QVector<TaskLogRow> rows = store.db().TaskLogsStartingFrom(start);
        QCOMPARE(rows.size(), earlierRows.size() + 1);
        QCOMPARE(rows.first().code, edited);
        QCOMPARE(Span(rows.first().start, rows.first().end), editedRow);
        for (qsizetype i = 0; i < earlierRows.size(); ++i) {
            // Walks the rows from the back to match the oldest-first list. With three rows, i = 0
            // reads rows[2], the 16th, and i = 1 reads rows[1], the 17th; rows[0] is the edited
            // entry, checked above.
            const TaskLogRow& row = rows[rows.size() - 1 - i];
            QCOMPARE(Span(row.start, row.end), earlierRows[i]);
            // A higher code shows that the earlier day is a newly inserted row and not an existing
            // one put to another use.
            QVERIFY(row.code > other);
        }
        // The new task and project must reach the earlier pieces too, not just the edited row.
        for (const TaskLogRow& row : rows)
            QCOMPARE(QPair(row.taskCode, row.categoryCode), QPair(2, 3));
    }

    void endingTheRunningEntry_data()
    {
        QTest::addColumn<QDateTime>("start");
        QTest::addColumn<QDateTime>("end");
        QTest::addColumn<QStringList>("rows");

        QTest::newRow("same day") << At(2026, 12, 17, 10) << At(2026, 12, 17, 10, 30, 5, 120)
                                  << QStringList{ Span(At(2026, 12, 17, 10), At(2026, 12, 17, 10, 30, 5, 120)) };
        QTest::newRow("after midnight") << At(2026, 12, 17, 23, 50) << At(2026, 12, 18, 0, 10)
                                        << QStringList{ Span(At(2026, 12, 17, 23, 50), DayEnd(2026, 12, 17)),
                                               Span(Midnight(2026, 12, 18), At(2026, 12, 18, 0, 10)) };
        QTest::newRow("kept running for two midnights")
            << At(2026, 12, 17, 23, 50) << At(2026, 12, 19, 0, 10)
            << QStringList{ Span(At(2026, 12, 17, 23, 50), DayEnd(2026, 12, 17)),
                   Span(Midnight(2026, 12, 18), DayEnd(2026, 12, 18)),
                   Span(Midnight(2026, 12, 19), At(2026, 12, 19, 0, 10)) };
        QTest::newRow("started at 23:59:59.999") << DayEnd(2026, 12, 17) << At(2026, 12, 18, 0, 0, 30)
                                                 << QStringList{ Span(DayEnd(2026, 12, 17), DayEnd(2026, 12, 17)),
                                                        Span(Midnight(2026, 12, 18), At(2026, 12, 18, 0, 0, 30)) };
        // An end before the start is raised to the start: 10:00 ended at 09:00 is stored as 10:00
        // to 10:00. The entry stays, with no length, and never runs backwards.
        QTest::newRow("an end before the start, the same day") << At(
            2026, 12, 17, 10) << At(2026, 12, 17, 9) << QStringList{ Span(At(2026, 12, 17, 10), At(2026, 12, 17, 10)) };
        // The same rule holds when the early end falls on another day. No piece may appear on the
        // 17th, although the end lies there.
        QTest::newRow("an end before the start, on the day before") << At(2026, 12, 18, 0,
            10) << At(2026, 12, 17, 23, 50) << QStringList{ Span(At(2026, 12, 18, 0, 10), At(2026, 12, 18, 0, 10)) };
    }

    void endingTheRunningEntry()
    {
        QFETCH(QDateTime, start);
        QFETCH(QDateTime, end);
        QFETCH(QStringList, rows);
        StoreUnderTest store;
        // A running entry is stored with its end equal to its start until it is ended.
        const int code = store.db().InsertTaskLog(4, 2, start, start);

        store.db().EndTaskLogAt(code, RunningEntry{ start, 4, 2 }, end);

        QStringList expected;
        for (const QString& row : rows)
            expected << u"4/2 "_s + row;
        QCOMPARE(StoredEntries(store.db()), expected);
        // The last row is the oldest, so here the code stays with the first day and the later days
        // get new ones. A correction does the opposite and keeps the code on the last day.
        QCOMPARE(store.db().TaskLogsStartingFrom(start).last().code, code);
    }

    void failingSplitWritesNothing_data()
    {
        QTest::addColumn<QString>("operation");
        // Holds the part of the CREATE TRIGGER statement between the trigger's name and its body:
        // the event, the table and an optional condition.
        QTest::addColumn<QString>("trigger");

        // Each fault strikes the last statement of its operation.
        QTest::newRow("insert, third day fails")
            << u"insert"_s << u"BEFORE INSERT ON \"TaskLog.DAT\" WHEN NEW.StartTime >= '2026-12-19'"_s;
        // The correction spans the 16th and 17th, so the piece of the 16th is inserted before the
        // edited row is updated. Failing the update leaves that insert to be undone.
        QTest::newRow("correction, edited row fails") << u"correct"_s << u"BEFORE UPDATE ON \"TaskLog.DAT\""_s;
        // The condition lets the pieces of the 17th and 18th through and stops the one of the
        // 19th, so there is earlier work to take back.
        QTest::newRow("end of the running entry, new day fails")
            << u"end"_s << u"BEFORE INSERT ON \"TaskLog.DAT\" WHEN NEW.StartTime >= '2026-12-19'"_s;
    }

    // Makes the last write of a split fail and checks that the store is as it was before the
    // operation. A split takes several statements, and half of them would leave an entry with days
    // missing.
    void failingSplitWritesNothing()
    {
        QFETCH(QString, operation);
        QFETCH(QString, trigger);
        StoreUnderTest store;
        const int code = store.db().InsertTaskLog(1, 1, At(2026, 12, 17, 23, 50), At(2026, 12, 17, 23, 50));
        const QStringList before = StoredEntries(store.db());
        // ABORT undoes just the statement that fired the trigger and leaves the transaction open.
        // Earlier pieces would therefore stay unless the operation rolls back as a whole.
        QVERIFY(ExecSql(
            store.db(), u"CREATE TRIGGER Injected %1 BEGIN SELECT RAISE(ABORT, 'injected fault'); END"_s.arg(trigger)));

        const QString error = StoreErrorOf([&] {
            if (operation == u"insert")
                store.db().InsertTaskLog(1, 1, At(2026, 12, 17, 23), At(2026, 12, 19, 1));
            else if (operation == u"correct")
                store.db().UpdateTaskLog(code, 1, 1, At(2026, 12, 16, 23), At(2026, 12, 17, 1));
            else
                store.db().EndTaskLogAt(code, RunningEntry{ At(2026, 12, 17, 23, 50), 1, 1 }, At(2026, 12, 19, 0, 10));
        });

        // The message must carry the injected text, so that a failure from some other cause does
        // not pass as this one.
        QVERIFY2(error.contains(u"injected fault"_s), qPrintable(error));
        QCOMPARE(StoredEntries(store.db()), before);
    }

    void durationBoundsAreInclusiveToTheMillisecond_data()
    {
        QTest::addColumn<QDateTime>("entryStart");
        QTest::addColumn<QDateTime>("entryEnd");
        QTest::addColumn<QDateTime>("last");
        QTest::addColumn<qint64>("counted");

        // Every span asked for starts at 10:00:00.500.
        QTest::newRow("starts at the first moment")
            << At(2026, 12, 17, 10, 0, 0, 500) << At(2026, 12, 17, 10, 0, 1) << DayEnd(2026, 12, 17) << qint64(500);
        // The entry runs 501 ms, most of it inside the span, yet counts nothing: its start
        // decides, and that is one millisecond too early.
        QTest::newRow("starts a millisecond before the first moment")
            << At(2026, 12, 17, 10, 0, 0, 499) << At(2026, 12, 17, 10, 0, 1) << DayEnd(2026, 12, 17) << qint64(0);
        QTest::newRow("starts at the last moment") << At(2026, 12, 17, 20, 0, 0, 500) << At(2026, 12, 17, 20, 0, 1)
                                                   << At(2026, 12, 17, 20, 0, 0, 500) << qint64(500);
        // The counterpart at the far end: a start at .500 is still in, one at .501 is out.
        QTest::newRow("starts a millisecond after the last moment")
            << At(2026, 12, 17, 20, 0, 0, 501) << At(2026, 12, 17, 20, 0, 1) << At(2026, 12, 17, 20, 0, 0, 500)
            << qint64(0);
        // A day's total runs to its last millisecond, not to 23:59:59.000.
        QTest::newRow("starts within the day's last second")
            << At(2026, 12, 17, 23, 59, 59, 500) << DayEnd(2026, 12, 17) << DbTime::DayLastSecond(QDate(2026, 12, 17))
            << qint64(499);
        // The entry starts at 23:00 and the span stops at 23:30, but nothing is cut off. The whole
        // piece up to 23:59:59.999 counts, which is 3,600,000 - 1 ms.
        QTest::newRow("starts inside, ends after the span: counts in full")
            << At(2026, 12, 17, 23, 0) << DayEnd(2026, 12, 17) << At(2026, 12, 17, 23, 30) << qint64(3'599'999);
    }

    void durationBoundsAreInclusiveToTheMillisecond()
    {
        QFETCH(QDateTime, entryStart);
        QFETCH(QDateTime, entryEnd);
        QFETCH(QDateTime, last);
        QFETCH(qint64, counted);
        StoreUnderTest store;
        store.db().InsertTaskLog(1, 1, entryStart, entryEnd);
        // Starts inside the spans asked for, so it would add 3,600,000 ms if the totals of
        // different tasks were mixed.
        store.db().InsertTaskLog(2, 1, At(2026, 12, 17, 12), At(2026, 12, 17, 13)); // another task's hour

        // A task with nothing in the span reads as 0, which is what the rows just outside the
        // bounds expect.
        QCOMPARE(store.db().TaskDurations(At(2026, 12, 17, 10, 0, 0, 500), last).value(1), counted);
    }

    // The sum is 2,591,999,970 ms, above the 2,147,483,647 that a signed 32-bit number can hold. A
    // narrower type anywhere in the sum would show here.
    void durationBeyond32Bits()
    {
        StoreUnderTest store;
        // Thirty whole days, each stored 00:00:00.000 to 23:59:59.999: 30 x 86,399,999 ms.
        store.db().InsertTaskLog(1, 1, Midnight(2026, 11, 1), DayEnd(2026, 11, 30));

        // The cast makes the multiplication 64 bits wide; as plain ints the expected value itself
        // would overflow.
        QCOMPARE(
            store.db().TaskDurations(Midnight(2026, 11, 1), DayEnd(2026, 11, 30)).value(1), qint64(30) * 86'399'999);
        // One insert became thirty rows, one for each day of November.
        QCOMPARE(store.db().TaskLogsStartingFrom(Midnight(2026, 11, 1)).size(), 30);
    }
};

QTEST_GUILESS_MAIN(TaskLogOpsTest)
#include "TaskLogOpsTest.moc"
