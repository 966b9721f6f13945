// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The rules of a time entry typed by hand, without a dialog.
#include "core/tracking/EntryRules.h"

#include "support/FakeClock.h"

#include <QCoreApplication>
#include <QTest>

#include <ctime>

Q_DECLARE_METATYPE(EntryRule)

class EntryRulesTest : public QObject {
    Q_OBJECT

private slots:
    void firstBrokenRule_data();
    void firstBrokenRule();
};

void EntryRulesTest::firstBrokenRule_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<EntryRule>("broken");
    const QDateTime day = At(2026, 12, 16, 9, 0);
    QTest::newRow("an hour yesterday") << day << day.addSecs(3600) << EntryRule::None;
    QTest::newRow("start equal to end") << day << day << EntryRule::StartBeforeEnd;
    QTest::newRow("end before start") << day.addSecs(60) << day << EntryRule::StartBeforeEnd;
    QTest::newRow("end before start comes before the future")
        << At(2026, 12, 18) << At(2026, 12, 17, 13) << EntryRule::StartBeforeEnd;
    QTest::newRow("ending now") << At(2026, 12, 17, 11) << At(2026, 12, 17, 12) << EntryRule::None;
    QTest::newRow("ending a second from now")
        << At(2026, 12, 17, 11) << At(2026, 12, 17, 12, 0, 1) << EntryRule::NotInTheFuture;
    QTest::newRow("wholly in the future") << At(2026, 12, 18, 9) << At(2026, 12, 18, 10) << EntryRule::NotInTheFuture;
    QTest::newRow("the future comes before the length")
        << At(2026, 12, 16, 11) << At(2026, 12, 17, 13) << EntryRule::NotInTheFuture;
    QTest::newRow("a millisecond under a day") << day << day.addMSecs(86'399'999) << EntryRule::None;
    QTest::newRow("a whole day") << day << day.addDays(1) << EntryRule::UnderADay;
    QTest::newRow("a week") << day.addDays(-7) << day << EntryRule::UnderADay;
    // The wall clock measures: across the change to winter time 23:59:59 on the clock is an hour
    // more of real time, and across the change to summer time 24 hours on the clock are 23.
    QTest::newRow("a wall-clock day less a second into winter time")
        << At(2026, 10, 24, 3) << At(2026, 10, 25, 2, 59, 59) << EntryRule::None;
    QTest::newRow("a wall-clock day into summer time")
        << At(2026, 3, 28, 3, 30) << At(2026, 3, 29, 3, 30) << EntryRule::UnderADay;
}

void EntryRulesTest::firstBrokenRule()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(EntryRule, broken);
    FakeClock clock(At(2026, 12, 17, 12, 0));
    QCOMPARE(BrokenEntryRule(start, end), broken);
}

int main(int argc, char** argv)
{
    // Before anything reads the time zone: the last rows need its changes of the clocks.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    EntryRulesTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "EntryRulesTest.moc"
