// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Totals by day, week and month, from the store through the table to the copied text, in
// Berlin's zone so that the days of the clock changes are in it.
#include "core/store/uDataBase.h"
#include "core/totals/Periods.h"
#include "core/totals/TotalsText.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QCoreApplication>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// "Work" (1) holds Mail (1) and Code (2); "Home" (2) holds Garden (3), listed first by its order.
void Projects(TVelorinDataBase& db)
{
    // The order of these calls matters: a fresh store numbers projects and tasks from 1, and the
    // entries in the rows refer to them by those codes.
    db.InsertCategory(u"Work"_s, u"clBlack"_s);
    db.InsertCategory(u"Home"_s, u"clBlack"_s);
    db.SetCategorySortOrders({ 2, 1 });
    db.InsertTaskList(u"Mail"_s, 1);
    db.InsertTaskList(u"Code"_s, 1);
    db.InsertTaskList(u"Garden"_s, 2);
}

// Reads the text as local time, so its meaning depends on the zone set in main. Text in another
// format gives an invalid date.
QDateTime Local(const QString& text)
{
    return QDateTime::fromString(text, u"yyyy-MM-dd HH:mm"_s);
}

// Each entry as "task start end", times as "yyyy-MM-dd HH:mm" (a task's project is its own).
void Enter(TVelorinDataBase& db, const QStringList& entries)
{
    for (const QString& entry : entries) {
        // The separator is a bar, as in "1|2026-12-28 10:00|2026-12-28 11:00", because the times
        // contain a space themselves.
        const QStringList parts = entry.split(u'|');
        const int task = parts[0].toInt();
        // Repeats the assignment made in Projects: Garden (3) belongs to Home (2), the others to
        // Work (1). A task added there needs its project here as well.
        db.InsertTaskLog(task, task == 3 ? 2 : 1, Local(parts[1]), Local(parts[2]));
    }
}

// Lets the rows write a tab as a bar. Two bars in a row make an empty cell, so "Work||01:59:59" is
// a project line without a task name. The last line ends in a newline too.
QString Tsv(std::initializer_list<const char*> lines)
{
    QString text;
    for (const char* line : lines)
        text += QString::fromUtf8(line).replace(u'|', u'\t') + u'\n';
    return text;
}

// The third caption serves twice: as the heading of the last column and as the name of the last
// line.
const TotalsCaptions kCaptions{ u"Project"_s, u"Task"_s, u"Total"_s };

} // namespace

// Checks the period arithmetic on its own first, then whole tables. For a table, entries go into a
// fresh store, PeriodTotals sums them, BuildTotalsTable arranges the sums and TotalsTabText writes
// them out. Comparing the final text covers all these steps at once.
class TotalsTest : public QObject {
    Q_OBJECT

private slots:
    // Confirms that the zone set in main took effect: at noon on October 25th Berlin is back on
    // winter time, one hour ahead of UTC. If this fails, Qt Test skips the other tests, whose
    // expected times would mean nothing.
    void initTestCase() { QCOMPARE(At(2026, 10, 25, 12).offsetFromUtc(), 3600); }

    void periods_data()
    {
        QTest::addColumn<QDate>("day");
        QTest::addColumn<TotalsPeriod>("period");
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QString>("label");

        QTest::newRow("a day is its own")
            << QDate(2026, 3, 29) << TotalsPeriod::Day << QDate(2026, 3, 29) << u"2026-03-29"_s;
        QTest::newRow("Sunday belongs to the Monday before")
            << QDate(2026, 3, 29) << TotalsPeriod::Week << QDate(2026, 3, 23) << u"2026-W13"_s;
        QTest::newRow("Monday starts its week")
            << QDate(2026, 3, 30) << TotalsPeriod::Week << QDate(2026, 3, 30) << u"2026-W14"_s;
        // A week belongs to the year that holds its Thursday. January 1st 2027 is a Friday, so the
        // Thursday is December 31st and the week still counts to 2026.
        QTest::newRow("New Year's Day in the week of 2026's end")
            << QDate(2027, 1, 1) << TotalsPeriod::Week << QDate(2026, 12, 28) << u"2026-W53"_s;
        QTest::newRow("the first week of 2027")
            << QDate(2027, 1, 4) << TotalsPeriod::Week << QDate(2027, 1, 4) << u"2027-W01"_s;
        // The reverse case: the week's Thursday is January 1st 2026, so a Monday in December 2025
        // is labelled with the next year.
        QTest::newRow("December 29th 2025 in 2026's first week")
            << QDate(2025, 12, 31) << TotalsPeriod::Week << QDate(2025, 12, 29) << u"2026-W01"_s;
        QTest::newRow("a month by the calendar")
            << QDate(2026, 2, 28) << TotalsPeriod::Month << QDate(2026, 2, 1) << u"2026-02"_s;
    }

    void periods()
    {
        QFETCH(QDate, day);
        QFETCH(TotalsPeriod, period);
        QFETCH(QDate, start);
        QFETCH(QString, label);
        QCOMPARE(PeriodStart(day, period), start);
        // The label is made from the period's start, not from the day. For weeks the year
        // therefore cannot be copied from the date: 2025-12-29 must give 2026-W01.
        QCOMPARE(PeriodLabel(start, period), label);
    }

    void spanPeriods()
    {
        // The first period may begin before the span does: December 30th lies in the week of the
        // 28th. The extra parentheses keep the macro from splitting its arguments at the commas
        // inside the braces.
        QCOMPARE(PeriodsOfSpan(QDate(2026, 12, 30), QDate(2027, 1, 10), TotalsPeriod::Week),
            (QVector<QDate>{ QDate(2026, 12, 28), QDate(2027, 1, 4) }));
        QCOMPARE(PeriodsOfSpan(QDate(2026, 11, 30), QDate(2027, 1, 1), TotalsPeriod::Month),
            (QVector<QDate>{ QDate(2026, 11, 1), QDate(2026, 12, 1), QDate(2027, 1, 1) }));
        // A span that ends before it starts has no periods.
        QVERIFY(PeriodsOfSpan(QDate(2026, 2, 2), QDate(2026, 2, 1), TotalsPeriod::Day).isEmpty());
    }

    // The whole table as the clipboard gets it: projects in their order with their tasks under
    // them, each line and each period summed, the whole in the last line.
    void totals_data()
    {
        QTest::addColumn<QStringList>("entries");
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::addColumn<TotalsPeriod>("period");
        QTest::addColumn<QString>("text");

        // Mail has an hour on December 28th and 00:59:59.999 up to midnight on January 3rd, which
        // shows as 01:59:59 in W53; the hour after midnight goes to W01. The entries of December
        // 27th and January 11th lie just outside the span, so Home gets no line at all.
        QTest::newRow("weeks across the year's end, split at midnight")
            << QStringList{ u"1|2026-12-28 10:00|2026-12-28 11:00"_s, u"1|2027-01-03 23:00|2027-01-04 01:00"_s,
                   u"2|2027-01-10 09:00|2027-01-10 09:30"_s, u"3|2027-01-11 09:00|2027-01-11 10:00"_s,
                   u"3|2026-12-27 09:00|2026-12-27 10:00"_s }
            << QDate(2026, 12, 28) << QDate(2027, 1, 10) << TotalsPeriod::Week
            << Tsv({ "Project|Task|2026-W53|2027-W01|Total", "Work||01:59:59|01:30:00|03:29:59",
                   "Work|Mail|01:59:59|01:00:00|02:59:59", "Work|Code||00:30:00|00:30:00",
                   "Total||01:59:59|01:30:00|03:29:59" });
        // Mail's 23:00 and 3:30 hours add up to 26:30:00, not to 02:30:00 of a next day. Code has
        // an entry without length in March: its line is listed, but with empty cells instead of
        // zeros.
        QTest::newRow("months, a day over 24 hours in its hours")
            << QStringList{ u"3|2026-01-31 22:00|2026-02-01 01:00"_s, u"1|2026-02-02 00:00|2026-02-02 23:00"_s,
                   u"1|2026-02-03 00:00|2026-02-03 03:30"_s, u"2|2026-03-01 08:00|2026-03-01 08:00"_s }
            << QDate(2026, 1, 1) << QDate(2026, 3, 31) << TotalsPeriod::Month
            << Tsv({ "Project|Task|2026-01|2026-02|2026-03|Total", "Home||01:59:59|01:00:00||02:59:59",
                   "Home|Garden|01:59:59|01:00:00||02:59:59", "Work|||26:30:00||26:30:00",
                   "Work|Mail||26:30:00||26:30:00", "Work|Code||||", "Total||01:59:59|27:30:00||29:29:59" });
        // March 29th has 23 hours, October 25th 25; each entry stays on the local day it starts on
        // and counts the real time between its ends.
        QTest::newRow("a day of 23 hours")
            << QStringList{ u"1|2026-03-29 01:00|2026-03-29 04:00"_s, u"1|2026-03-29 23:30|2026-03-30 00:30"_s }
            << QDate(2026, 3, 29) << QDate(2026, 3, 30) << TotalsPeriod::Day
            << Tsv({ "Project|Task|2026-03-29|2026-03-30|Total", "Work||02:29:59|00:30:00|02:59:59",
                   "Work|Mail|02:29:59|00:30:00|02:59:59", "Total||02:29:59|00:30:00|02:59:59" });
        // From 01:00 to 04:00 the clock shows three hours, but the hour from 02:00 to 03:00 passes
        // twice, so four are counted. The entry ending at midnight gives the 24th 00:59:59.999 and
        // adds nothing to the 25th.
        QTest::newRow("a day of 25 hours")
            << QStringList{ u"2|2026-10-25 01:00|2026-10-25 04:00"_s, u"2|2026-10-24 23:00|2026-10-25 00:00"_s }
            << QDate(2026, 10, 24) << QDate(2026, 10, 25) << TotalsPeriod::Day
            << Tsv({ "Project|Task|2026-10-24|2026-10-25|Total", "Work||00:59:59|04:00:00|04:59:59",
                   "Work|Code|00:59:59|04:00:00|04:59:59", "Total||00:59:59|04:00:00|04:59:59" });
        // Sunday's two real hours and the 00:29:59.999 before midnight fall in W13, the half hour
        // after midnight in W14.
        QTest::newRow("a Sunday of 23 hours in the week before its Monday")
            << QStringList{ u"1|2026-03-29 01:00|2026-03-29 04:00"_s, u"1|2026-03-29 23:30|2026-03-30 00:30"_s }
            << QDate(2026, 3, 23) << QDate(2026, 4, 5) << TotalsPeriod::Week
            << Tsv({ "Project|Task|2026-W13|2026-W14|Total", "Work||02:29:59|00:30:00|02:59:59",
                   "Work|Mail|02:29:59|00:30:00|02:59:59", "Total||02:29:59|00:30:00|02:59:59" });
        // The entry lies on the day before the span. The heading and the last line remain, and the
        // sums are left empty.
        QTest::newRow("nothing in the span")
            << QStringList{ u"1|2026-05-04 10:00|2026-05-04 11:00"_s } << QDate(2026, 5, 5) << QDate(2026, 5, 5)
            << TotalsPeriod::Day << Tsv({ "Project|Task|2026-05-05|Total", "Total|||" });
    }

    void totals()
    {
        QFETCH(QStringList, entries);
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        QFETCH(TotalsPeriod, period);
        QFETCH(QString, text);
        StoreUnderTest store;
        // Must come before Enter, whose entries name the tasks and projects created here.
        Projects(store.db());
        Enter(store.db(), entries);
        const TotalsTable table = BuildTotalsTable(store.db().PeriodTotals(first, last, period), first, last, period);
        QCOMPARE(TotalsTabText(table, kCaptions), text);
    }
};

// Written out in place of Qt Test's ready-made main, so that the zone can be set before the
// application object exists.
int main(int argc, char** argv)
{
    // Before anything reads the time zone.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library take up the changed TZ variable.
    tzset();
    QCoreApplication app(argc, argv);
    TotalsTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "TotalsTest.moc"
