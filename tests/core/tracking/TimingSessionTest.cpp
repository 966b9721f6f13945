// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The running task without any window: start, switch, stop, store failures and clock jumps.
#include "core/tracking/TimingSession.h"

#include "core/tracking/SignOfLife.h"

#include "core/store/StoreError.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"
#include "support/TickProbe.h"

#include <QFile>
#include <QSignalSpy>
#include <QTest>

namespace {

const TaskToTime kWrite{ 1, 1, QStringLiteral("Write") };
const TaskToTime kShip{ 2, 1, QStringLiteral("Ship") };

struct Session {
    explicit Session(const QDateTime& now)
        : clock(now)
    {
        store.db().InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
        store.db().InsertTaskList(QStringLiteral("Write"), 1);
        store.db().InsertTaskList(QStringLiteral("Ship"), 1);
    }
    FakeClock clock;
    StoreUnderTest store;
    TimingSession timing{ store.db() };
};

// A trigger that makes every statement of one kind on the entries fail.
void FailEntries(TVelorinDataBase& db, const char* event)
{
    QVERIFY(ExecSql(db,
        QStringLiteral(
            "Create Trigger fail_%1 Before %1 On \"TaskLog.DAT\" Begin Select Raise(Abort, 'disk full'); End")
            .arg(QLatin1String(event))));
}

} // namespace

class TimingSessionTest : public QObject {
    Q_OBJECT
private slots:
    void startSwitchStop();
    void eachCommandCommitsOnce();
    void startOfTheRunningTaskChangesNothing();
    void oneReadingPerStartAndStop();
    void failures_data();
    void failures();
    void failedStopKeepsTheTaskTimedUntilARetryStoresTheEnd();
    void tickRecomputesFromTheClock();
    void wallClockStepsChangeNoRun_data();
    void wallClockStepsChangeNoRun();
    void signOfLifeIsNeverMoreThanThirtySecondsOld();
};

void TimingSessionTest::startSwitchStop()
{
    Session s(At(2026, 12, 17, 9, 0));
    QSignalSpy started(&s.timing, &TimingSession::Started);
    QSignalSpy stopped(&s.timing, &TimingSession::Stopped);

    s.timing.Start(kWrite);
    QVERIFY(s.timing.TimerRunning());
    QVERIFY(TickArmed(s.timing));
    QCOMPARE(s.timing.RunningTask().TaskName, QStringLiteral("Write"));
    QCOMPARE(started.size(), 1);

    s.clock.Advance(60'000);
    s.timing.Start(kShip);
    QVERIFY(s.timing.TimerRunning());
    QCOMPARE(s.timing.RunningTask().TaskCode, 2);
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(stopped[0][1].toDateTime(), At(2026, 12, 17, 9, 1));

    s.clock.Advance(30'000);
    s.timing.Stop();
    QVERIFY(!s.timing.TimerRunning());
    QVERIFY(!TickArmed(s.timing));
    QCOMPARE(s.timing.RunningTask().TaskCode, 0);
    QCOMPARE(StoredEntries(s.store.db()),
        (QStringList{ QStringLiteral("1/1 ") + Span(At(2026, 12, 17, 9, 0), At(2026, 12, 17, 9, 1)),
            QStringLiteral("2/1 ") + Span(At(2026, 12, 17, 9, 1), At(2026, 12, 17, 9, 1, 30)) }));

    s.timing.Stop(); // idle: nothing happens
    QCOMPARE(stopped.size(), 2);
}

// Each commit waits for the disk: a start, a switch and a stop write in one transaction each.
void TimingSessionTest::eachCommandCommitsOnce()
{
    Session s(At(2026, 12, 17, 9, 0));
    CommitCounter commits(s.store.db());
    s.timing.Start(kWrite);
    QCOMPARE(commits.Count(), 1);
    s.clock.Advance(60'000);
    s.timing.Start(kShip);
    QCOMPARE(commits.Count(), 2);
    s.clock.Advance(60'000);
    s.timing.Stop();
    QCOMPARE(commits.Count(), 3);
}

void TimingSessionTest::startOfTheRunningTaskChangesNothing()
{
    Session s(At(2026, 12, 17, 9, 0));
    s.timing.Start(kWrite);
    const TRunningTask before = s.timing.RunningTask();
    s.clock.Advance(5000);
    s.timing.Start(kWrite);
    QCOMPARE(s.timing.RunningTask().TaskLogCode, before.TaskLogCode);
    QCOMPARE(s.timing.RunningTask().StartTime, before.StartTime);
    QCOMPARE(StoredEntries(s.store.db()).size(), 1);
}

// A clock that moves on at every reading: a start at 23:59:59.999 keeps the moment the store
// wrote; the stop after midnight ends that row at the day's last millisecond, where it began.
void TimingSessionTest::oneReadingPerStartAndStop()
{
    Session s(At(2026, 12, 17, 23, 59, 59, 999));
    s.clock.StepEveryRead(1);
    s.timing.Start(kWrite);
    const QDateTime start = s.timing.RunningTask().StartTime;
    QCOMPARE(start, At(2026, 12, 17, 23, 59, 59, 999));

    s.clock.Set(At(2026, 12, 18, 0, 10));
    QSignalSpy stopped(&s.timing, &TimingSession::Stopped);
    s.timing.Stop();
    // The monotonic clock was read a step after the wall clock at the start, and at the stop it
    // is read once: ten minutes measured.
    const QDateTime end = At(2026, 12, 18, 0, 9, 59, 999);
    const QStringList entries = StoredEntries(s.store.db());
    QCOMPARE(entries,
        (QStringList{
            QStringLiteral("1/1 ") + Span(start, start), QStringLiteral("1/1 ") + Span(At(2026, 12, 18), end) }));
    QCOMPARE(stopped[0][1].toDateTime(), end);
    QCOMPARE(s.timing.RunningTask().StartTime, end);
}

void TimingSessionTest::failures_data()
{
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("failing"); // the statement that fails
    QTest::addColumn<bool>("timing");
    QTest::addColumn<int>("runningTask");
    QTest::newRow("a start that cannot write leaves nothing timed") << "start"
                                                                    << "INSERT" << false << 0;
    QTest::newRow("a switch whose stop fails keeps the first task") << "switch"
                                                                    << "UPDATE" << true << 1;
    // A switch is one transaction: when its start fails, its stop is not stored either.
    QTest::newRow("a switch whose start fails keeps the first task") << "switch"
                                                                     << "INSERT" << true << 1;
}

void TimingSessionTest::failures()
{
    QFETCH(QString, action);
    QFETCH(QString, failing);
    QFETCH(bool, timing);
    QFETCH(int, runningTask);
    Session s(At(2026, 12, 17, 9, 0));
    if (action == QLatin1String("switch"))
        s.timing.Start(kWrite);
    FailEntries(s.store.db(), qPrintable(failing));
    s.clock.Advance(1000);
    QVERIFY(!StoreErrorOf([&] { s.timing.Start(kShip); }).isEmpty());
    QCOMPARE(s.timing.TimerRunning(), timing);
    QCOMPARE(TickArmed(s.timing), timing);
    QCOMPARE(s.timing.RunningTask().TaskCode, runningTask);
}

void TimingSessionTest::failedStopKeepsTheTaskTimedUntilARetryStoresTheEnd()
{
    Session s(At(2026, 12, 17, 9, 0));
    s.timing.Start(kWrite);
    QSignalSpy failed(&s.timing, &TimingSession::StopFailed);
    QSignalSpy stopped(&s.timing, &TimingSession::Stopped);
    FailEntries(s.store.db(), "UPDATE");
    s.clock.Advance(60'000);

    QVERIFY(StoreErrorOf([&] { s.timing.Stop(); }).contains(QStringLiteral("disk full")));
    QVERIFY(s.timing.TimerRunning());
    QVERIFY(TickArmed(s.timing));
    QCOMPARE(s.timing.RunningTask().TaskName, QStringLiteral("Write"));
    QCOMPARE(failed.size(), 1);
    QVERIFY(failed[0][0].toString().contains(QStringLiteral("disk full")));
    QCOMPARE(stopped.size(), 0);

    QVERIFY(ExecSql(s.store.db(), QStringLiteral("Drop Trigger fail_UPDATE")));
    s.clock.Advance(60'000);
    s.timing.Stop();
    QVERIFY(!s.timing.TimerRunning());
    QCOMPARE(stopped.size(), 1);
    QCOMPARE(StoredEntries(s.store.db()),
        QStringList{ QStringLiteral("1/1 ") + Span(At(2026, 12, 17, 9, 0), At(2026, 12, 17, 9, 2)) });
}

void TimingSessionTest::tickRecomputesFromTheClock()
{
    Session s(At(2026, 12, 17, 9, 0));
    QSignalSpy ticked(&s.timing, &TimingSession::Ticked);
    s.timing.Start(kWrite);
    s.clock.Advance(2500);
    s.timing.Tick();
    s.clock.Advance(1000);
    s.timing.Tick();
    QCOMPARE(ticked.size(), 2);
    QCOMPARE(ticked[0][0].toLongLong(), 2500);
    QCOMPARE(ticked[1][0].toLongLong(), 3500);
    QVERIFY(TickArmed(s.timing));

    s.timing.Stop();
    s.timing.Tick(); // a tick already on its way when the task stopped
    QVERIFY(!TickArmed(s.timing));
}

// The wall clock set while a task is timed: the run lasts what the monotonic clock measured, its
// end is its start plus that, and the sign of life never falls before the start.
void TimingSessionTest::wallClockStepsChangeNoRun_data()
{
    QTest::addColumn<qint64>("stepMs");
    QTest::newRow("set back an hour") << qint64(-3'600'000);
    QTest::newRow("set forward an hour") << qint64(3'600'000);
    QTest::newRow("set back a day") << qint64(-86'400'000);
}

void TimingSessionTest::wallClockStepsChangeNoRun()
{
    QFETCH(qint64, stepMs);
    Session s(At(2026, 12, 17, 9, 0));
    SignOfLife sign(s.timing, s.store.app().Path());
    QSignalSpy ticked(&s.timing, &TimingSession::Ticked);
    s.timing.Start(kWrite);
    s.clock.Advance(10'000);
    s.clock.StepWallClock(stepMs);
    s.clock.Advance(30'000);
    s.timing.Tick();
    QCOMPARE(ticked.last()[0].toLongLong(), 40'000);
    QCOMPARE(SignOfLifeFile::Read(sign.Path()).value_or(LastSignOfLife()).LastSeen, At(2026, 12, 17, 9, 0, 40));

    s.timing.Start(kShip); // the next entry goes on from the measured end
    s.clock.Advance(5000);
    s.timing.Stop();
    QCOMPARE(StoredEntries(s.store.db()),
        (QStringList{ QStringLiteral("1/1 ") + Span(At(2026, 12, 17, 9, 0), At(2026, 12, 17, 9, 0, 40)),
            QStringLiteral("2/1 ") + Span(At(2026, 12, 17, 9, 0, 40), At(2026, 12, 17, 9, 0, 45)) }));
}

// Ticks come a second apart; the record is rewritten once at least 29 s have passed, so that it is
// never more than 30 s old, and it goes with the stop.
void TimingSessionTest::signOfLifeIsNeverMoreThanThirtySecondsOld()
{
    Session s(At(2026, 12, 17, 9, 0));
    SignOfLife sign(s.timing, s.store.app().Path());
    auto lastSeen = [&] { return SignOfLifeFile::Read(sign.Path()).value_or(LastSignOfLife()).LastSeen; };

    s.timing.Start(kWrite);
    const std::optional<LastSignOfLife> record = SignOfLifeFile::Read(sign.Path());
    QVERIFY(record.has_value());
    QCOMPARE(record->TaskLogCode, s.timing.RunningTask().TaskLogCode);
    QCOMPARE(record->TaskName, QStringLiteral("Write"));
    QCOMPARE(record->StartTime, At(2026, 12, 17, 9, 0));
    QCOMPARE(record->LastSeen, At(2026, 12, 17, 9, 0));

    for (int second = 1; second <= 65; ++second) {
        s.clock.Advance(1000);
        s.timing.Tick();
        QVERIFY2(lastSeen().secsTo(s.clock.Now()) < 30, qPrintable(QString::number(second)));
    }
    QCOMPARE(lastSeen(), At(2026, 12, 17, 9, 0, 58));

    s.timing.Stop();
    QVERIFY(!QFile::exists(sign.Path()));
}

QTEST_GUILESS_MAIN(TimingSessionTest)
#include "TimingSessionTest.moc"
