// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/StoreTestKit.h"

#include "core/store/DbTime.h"
#include "core/store/TaskFilter.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Keeps the rows in the order the store returned them, so comparing the names checks the sorting
// as well as which rows came back. The overload below does the same for tasks.
QStringList NamesOf(const QVector<CategoryRow>& rows)
{
    QStringList names;
    for (const CategoryRow& row : rows)
        names << row.name;
    return names;
}

QStringList NamesOf(const QVector<TaskRow>& rows)
{
    QStringList names;
    for (const TaskRow& row : rows)
        names << row.name;
    return names;
}

} // namespace

// Each test that reads rows builds its own empty store, so the literal codes passed to later calls
// are insertion positions: the first project or task inserted has code 1, the second code 2.
// Adding an insert ahead of the others shifts those numbers. Rows are flattened to strings and
// compared as whole lists, so a missing, extra or misplaced row fails the test.
class ListingsTest : public QObject {
    Q_OBJECT

private slots:
    // The clause is compared character for character, down to the two blanks after "Where" when
    // projects are ticked, so a change of spacing alone fails here.
    void taskFilterText_data()
    {
        QTest::addColumn<QVector<int>>("ticked");
        QTest::addColumn<QString>("filter");

        // An empty selection still needs a condition: a clause without one would list every task
        // instead of none.
        QTest::newRow("none ticked matches no task") << QVector<int>{} << u" Where Code=0 Order By SortOrder ASC"_s;
        QTest::newRow("one") << QVector<int>{ 4 } << u" Where  CategoryCode=4 Order By SortOrder ASC"_s;
        // The codes are deliberately unsorted, so a filter that sorted them first would not match.
        QTest::newRow("three, in the order given") << QVector<int>{ 12, 3,
            7 } << u" Where  CategoryCode=12 Or CategoryCode=3 Or CategoryCode=7 Order By SortOrder ASC"_s;
    }

    void taskFilterText()
    {
        QFETCH(QVector<int>, ticked);
        QFETCH(QString, filter);
        QCOMPARE(TaskFilterText(ticked), filter);
    }

    void projectOrders()
    {
        StoreUnderTest store;
        for (const QString& name : { u"A"_s, u"B"_s, u"C"_s })
            store.db().InsertCategory(name, u"clBlack"_s);
        // The arguments are the code, then the position: A goes to 2, B to 3 and C to 1. With D
        // still at 0, the sorted listing is D, C, A, B, while table order stays A, B, C, D.
        store.db().SetCategorySortOrder(1, 2);
        store.db().SetCategorySortOrder(2, 3);
        store.db().SetCategorySortOrder(3, 1);
        store.db().InsertCategory(u"D"_s, u"clBlack"_s); // keeps order 0 until the next ordering

        QCOMPARE(NamesOf(store.db().CategoriesBySortOrder()), QStringList({ u"D"_s, u"C"_s, u"A"_s, u"B"_s }));
        QCOMPARE(NamesOf(store.db().CategoriesInTableOrder()), QStringList({ u"A"_s, u"B"_s, u"C"_s, u"D"_s }));
    }

    void tasksOfTickedProjects()
    {
        StoreUnderTest store;
        for (const QString& name : { u"P1"_s, u"P2"_s, u"P3"_s })
            store.db().InsertCategory(name, u"clBlack"_s);
        store.db().InsertTaskList(u"a"_s, 1);
        store.db().InsertTaskList(u"b"_s, 2);
        store.db().InsertTaskList(u"c"_s, 1);
        store.db().InsertTaskList(u"d"_s, 3);
        // Positions run against insertion: a is 3, b is 1, c is 2. Ticking projects 1 and 2
        // therefore gives b, c, a, and leaves out d, which belongs to project 3.
        store.db().SetTaskListSortOrder(1, 3);
        store.db().SetTaskListSortOrder(2, 1);
        store.db().SetTaskListSortOrder(3, 2);

        QCOMPARE(NamesOf(store.db().TasksOfTickedCategories({ 1, 2 })), QStringList({ u"b"_s, u"c"_s, u"a"_s }));
        QCOMPARE(NamesOf(store.db().TasksOfTickedCategories({})), QStringList());
        // One project's tasks ignore the sort position: a comes before c although their positions
        // are 3 and 2.
        QCOMPARE(NamesOf(store.db().TasksOfCategory(1)), QStringList({ u"a"_s, u"c"_s }));
        // value(0) gives a default row if the list is empty, so a missing task fails the
        // comparison below instead of stopping the program.
        const TaskRow b = store.db().TasksOfCategory(2).value(0);
        QCOMPARE(QList<int>({ b.code, b.categoryCode, b.sortOrder }), QList<int>({ 2, 2, 1 }));
    }

    void todaysHistoryNewestFirst()
    {
        StoreUnderTest store;
        store.db().InsertTaskLog(
            1, 1, At(2026, 12, 16, 23), At(2026, 12, 17, 0, 30)); // split: its second half is today's
        store.db().InsertTaskLog(2, 1, At(2026, 12, 17, 14), At(2026, 12, 17, 15));
        store.db().InsertTaskLog(3, 1, At(2026, 12, 17, 9), At(2026, 12, 17, 10));

        QStringList history;
        for (const TaskLogRow& row : store.db().TaskLogsStartingFrom(DbTime::DayStart(QDate(2026, 12, 17))))
            history << u"%1 "_s.arg(row.taskCode) + Span(row.start, row.end);
        // The order follows the start time, not the code: the 9:00 entry was inserted last but
        // stands below the 14:00 one, and the piece that begins at midnight comes last.
        QCOMPARE(history,
            QStringList({ u"2 "_s + Span(At(2026, 12, 17, 14), At(2026, 12, 17, 15)),
                u"3 "_s + Span(At(2026, 12, 17, 9), At(2026, 12, 17, 10)),
                u"1 "_s + Span(At(2026, 12, 17), At(2026, 12, 17, 0, 30)) }));
    }

    // A day's entries are those that start from its first millisecond to its last: a run split at
    // midnight shows a piece on each day, and an entry that starts at the next midnight is the
    // next day's.
    void oneDaysHistoryNewestFirst()
    {
        StoreUnderTest store;
        TVelorinDataBase& db = store.db();
        db.InsertTaskLog(1, 1, At(2026, 12, 31, 0, 0, 0), At(2026, 12, 31, 0, 10)); // the first moment
        db.InsertTaskLog(2, 1, At(2026, 12, 30, 23, 50), At(2026, 12, 31, 0, 20)); // split at midnight
        db.InsertTaskLog(3, 1, At(2026, 12, 31, 23, 59, 59, 999), At(2026, 12, 31, 23, 59, 59, 999)); // the last moment
        db.InsertTaskLog(4, 1, At(2027, 1, 1), At(2027, 1, 1, 0, 1)); // the next year's first
        db.InsertTaskLog(5, 1, At(2026, 12, 31, 0, 0, 0), At(2026, 12, 31, 0, 1)); // same start, later code

        const auto dayOf = [&](const QDate& day) {
            QStringList rows;
            for (const TaskLogRow& row : db.TaskLogsOfDay(day))
                rows << u"%1 "_s.arg(row.taskCode) + Span(row.start, row.end);
            return rows;
        };
        // Three entries start at midnight, and the tie goes to the higher entry code. The split
        // run of task 2 takes codes 2 and 3, so task 5's entry has code 6, task 2's second piece 3
        // and task 1's entry 1, which gives 5, 2, 1.
        QCOMPARE(dayOf(QDate(2026, 12, 31)),
            QStringList({ u"3 "_s + Span(At(2026, 12, 31, 23, 59, 59, 999), At(2026, 12, 31, 23, 59, 59, 999)),
                u"5 "_s + Span(At(2026, 12, 31), At(2026, 12, 31, 0, 1)),
                u"2 "_s + Span(At(2026, 12, 31), At(2026, 12, 31, 0, 20)),
                u"1 "_s + Span(At(2026, 12, 31), At(2026, 12, 31, 0, 10)) }));
        // The piece before midnight ends at 23:59:59.999, not at the next day's 00:00.
        QCOMPARE(dayOf(QDate(2026, 12, 30)),
            QStringList({ u"2 "_s + Span(At(2026, 12, 30, 23, 50), At(2026, 12, 30, 23, 59, 59, 999)) }));
        QCOMPARE(dayOf(QDate(2027, 1, 1)), QStringList({ u"4 "_s + Span(At(2027, 1, 1), At(2027, 1, 1, 0, 1)) }));
        QVERIFY(dayOf(QDate(2027, 1, 2)).isEmpty());
    }

    void taskTotalsLargestFirst()
    {
        StoreUnderTest store;
        // No project is inserted, yet the tasks are totalled: these totals need the task's row but
        // not its project's.
        for (const QString& name : { u"A"_s, u"B"_s, u"C"_s })
            store.db().InsertTaskList(name, 1);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 14), At(2026, 12, 14, 1)); // first moment
        store.db().InsertTaskLog(1, 1, At(2026, 12, 13, 22), At(2026, 12, 13, 23)); // day before
        store.db().InsertTaskLog(2, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 12));
        store.db().InsertTaskLog(3, 1, At(2026, 12, 20, 21), At(2026, 12, 20, 23));
        store.db().InsertTaskLog(
            3, 1, At(2026, 12, 20, 23, 59, 59, 500), At(2026, 12, 20, 23, 59, 59, 999)); // last second
        store.db().InsertTaskLog(3, 1, At(2026, 12, 21), At(2026, 12, 21, 5)); // day after
        store.db().InsertTaskLog(99, 1, At(2026, 12, 15), At(2026, 12, 15, 9)); // task gone

        QStringList totals;
        for (const TaskTotal& total : store.db().TaskTotals(QDate(2026, 12, 14), QDate(2026, 12, 20)))
            totals << u"%1 %2 %3"_s.arg(total.taskCode).arg(total.taskName).arg(total.durationMs);
        // Task 3 adds 2 h and 499 ms, 7,200,499 ms in all, since both ends of the span are whole
        // days. Task 99's 9 hours would lead the list, but an entry whose task has no row is left
        // out.
        QCOMPARE(totals, QStringList({ u"2 B 10800000"_s, u"3 C 7200499"_s, u"1 A 3600000"_s }));
    }

    void oneTaskPerDayInDateOrder()
    {
        StoreUnderTest store;
        store.db().InsertTaskList(u"A"_s, 1);
        store.db().InsertTaskList(u"B"_s, 1);
        store.db().InsertTaskLog(1, 1, At(2026, 12, 18, 9), At(2026, 12, 18, 10));
        store.db().InsertTaskLog(1, 1, At(2026, 12, 18, 14), At(2026, 12, 18, 14, 30));
        store.db().InsertTaskLog(1, 1, At(2026, 12, 16, 9), At(2026, 12, 16, 10));
        store.db().InsertTaskLog(1, 1, At(2026, 12, 19, 23), At(2026, 12, 20, 1));
        store.db().InsertTaskLog(2, 1, At(2026, 12, 17, 9), At(2026, 12, 17, 10));
        store.db().InsertTaskLog(1, 1, At(2026, 12, 21, 9), At(2026, 12, 21, 10));

        QStringList days;
        for (const DayTotal& total : store.db().TaskDayTotals(1, QDate(2026, 12, 16), QDate(2026, 12, 20)))
            days << u"%1 %2"_s.arg(total.day.toString(Qt::ISODate)).arg(total.durationMs);
        // A day without an entry of this task gets no row, so the 17th, worked on by task 2 alone,
        // is absent. The 18th adds 1 h and 30 min to 5,400,000 ms. The run over midnight gives the
        // 19th 3,599,999 ms, one short of the hour, and the 20th a full 3,600,000.
        QCOMPARE(days,
            QStringList({ u"2026-12-16 3600000"_s, u"2026-12-18 5400000"_s, u"2026-12-19 3599999"_s,
                u"2026-12-20 3600000"_s }));
    }

    void totalsBeyond32Bits()
    {
        StoreUnderTest store;
        store.db().InsertTaskList(u"Long"_s, 1);
        // 30 x 86,399,999 ms: each day's piece ends at its last millisecond.
        store.db().InsertTaskLog(1, 1, At(2026, 11, 1), At(2026, 11, 30, 23, 59, 59, 999));

        // The sum is 2,591,999,970 ms, above the signed 32-bit limit of 2,147,483,647. The qint64
        // factor keeps the expected product from overflowing as an int.
        QCOMPARE(store.db().TaskTotals(QDate(2026, 11, 1), QDate(2026, 11, 30)).value(0).durationMs,
            qint64(30) * 86'399'999);
    }

    void exportRowsOfTheSpan()
    {
        StoreUnderTest store;
        // The comma and quotes must come back unchanged: the rows carry plain names, with no
        // quoting added for a file format.
        store.db().InsertCategory(u"Docs, \"internal\""_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Write, edit"_s, 1);
        // Inserted before the earlier entry of the 14th, so the expected order shows that rows are
        // sorted by start.
        store.db().InsertTaskLog(1, 1, At(2026, 12, 20, 23, 59, 59, 500), At(2026, 12, 20, 23, 59, 59, 999));
        store.db().InsertTaskLog(1, 1, At(2026, 12, 14, 9), At(2026, 12, 14, 10, 2, 3));
        store.db().InsertTaskLog(1, 1, At(2026, 12, 13, 9), At(2026, 12, 13, 10)); // day before
        store.db().InsertTaskLog(99, 1, At(2026, 12, 15, 9), At(2026, 12, 15, 10)); // task gone
        // Unlike the task totals, the export needs the project's row too, so this entry is dropped
        // just as the one without a task is.
        store.db().InsertTaskLog(1, 98, At(2026, 12, 16, 9), At(2026, 12, 16, 10)); // project gone

        QStringList rows;
        for (const ExportRow& row : store.db().ExportRows(QDate(2026, 12, 14), QDate(2026, 12, 20)))
            rows << QStringList{ row.taskName,
                Span(QDateTime(row.start.date, row.start.time), QDateTime(row.end.date, row.end.time)),
                QString::number(row.durationMs), row.categoryName }
                        .join(u'|');
        // 1 h 2 min 3 s is 3,723 s, hence 3,723,000 ms; the second row lasts from .500 to .999,
        // hence 499.
        QCOMPARE(rows,
            QStringList({ u"Write, edit|"_s + Span(At(2026, 12, 14, 9), At(2026, 12, 14, 10, 2, 3))
                    + u"|3723000|Docs, \"internal\""_s,
                u"Write, edit|"_s + Span(At(2026, 12, 20, 23, 59, 59, 500), At(2026, 12, 20, 23, 59, 59, 999))
                    + u"|499|Docs, \"internal\""_s }));
    }
};

QTEST_GUILESS_MAIN(ListingsTest)
#include "ListingsTest.moc"
