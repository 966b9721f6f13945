// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Deciding when the user was away while a task was timed, and what each answer stores: sources
// driven by hand and a fake clock; the ticks are called, never waited for.
#include "core/away/AwayWatch.h"

#include "core/away/IdleSource.h"
#include "core/away/SuspendSource.h"
#include "core/away/SwitchSource.h"
#include "core/tracking/TimingSession.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QSignalSpy>
#include <QTest>

namespace {

constexpr qint64 kMinute = 60'000;
const TaskToTime kWrite{ 1, 1, QStringLiteral("Write") };
const TaskToTime kShip{ 2, 1, QStringLiteral("Ship") };

// A desktop whose idle time is the time since the last input the test makes.
struct FakeDesktop {
    const FakeClock& clock;
    qint64 lastInputMs = clock.MonotonicMs();
    int reads = 0;

    void Input() { lastInputMs = clock.MonotonicMs(); }
    IdleSource::Reader Reader()
    {
        return [this] {
            ++reads;
            return std::optional<qint64>(clock.MonotonicMs() - lastInputMs);
        };
    }
};

struct Away {
    explicit Away(const QDateTime& now, AwaySettings settings = {})
        : clock(now)
    {
        store.db().InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
        store.db().InsertTaskList(QStringLiteral("Write"), 1);
        store.db().InsertTaskList(QStringLiteral("Ship"), 1);
        watch.SetSettings(settings);
        watch.AddSource(idle, AwayWatch::Kind::Idle);
        watch.AddSource(lock, AwayWatch::Kind::SuspendOrLock);
        watch.AddSource(suspend, AwayWatch::Kind::SuspendOrLock);
    }

    // Time passes with the tick running, the user touching nothing.
    void Pass(qint64 ms)
    {
        for (qint64 passed = 0; passed < ms; passed += 1000) {
            clock.Advance(std::min<qint64>(1000, ms - passed));
            timing.Tick();
        }
    }
    // The user comes back with a key press, and the next tick notices it.
    void TypeAndTick()
    {
        desktop.Input();
        Pass(1000);
    }
    void PassUntil(const QDateTime& moment) { Pass(clock.Now().msecsTo(moment)); }
    // The user works: a key press every twenty seconds.
    void WorkUntil(const QDateTime& moment)
    {
        while (clock.Now() < moment) {
            Pass(std::min<qint64>(20'000, clock.Now().msecsTo(moment)));
            desktop.Input();
        }
    }
    QStringList Entries() { return StoredEntries(store.db()); }

    FakeClock clock;
    StoreUnderTest store;
    TimingSession timing{ store.db() };
    FakeDesktop desktop{ clock };
    IdleSource idle{ desktop.Reader() };
    SwitchSource lock;
    SuspendSource suspend;
    AwayWatch watch{ timing };
};

QString Entry(int task, const QDateTime& start, const QDateTime& end)
{
    return QStringLiteral("%1/1 ").arg(task) + Span(start, end);
}

} // namespace

class AwayWatchTest : public QObject {
    Q_OBJECT
private slots:
    void askedOnceWhenBackAfterTheThreshold_data();
    void askedOnceWhenBackAfterTheThreshold();
    void eachAnswerStoresItsRows_data();
    void eachAnswerStoresItsRows();
    void overlappingLockAndIdleAreOneSpan();
    void suspendAcrossMidnight();
    void answeredAfterTheNextMidnight_data();
    void answeredAfterTheNextMidnight();
    void awayAgainWidensTheOpenQuestion();
    void aStopOrSwitchWhileAskingLeavesTheAwayTimeOut_data();
    void aStopOrSwitchWhileAskingLeavesTheAwayTimeOut();
    void aFailedAnswerKeepsTheQuestion();
    void settingsOff_data();
    void settingsOff();
    void idleTimeIsReadRarelyWhileTheUserIsActive();
};

void AwayWatchTest::askedOnceWhenBackAfterTheThreshold_data()
{
    QTest::addColumn<qint64>("thresholdMs");
    QTest::addColumn<qint64>("idleMs");
    QTest::addColumn<bool>("asked");
    QTest::newRow("just short of ten minutes asks nothing") << 10 * kMinute << 10 * kMinute - 1000 << false;
    QTest::newRow("ten minutes asks") << 10 * kMinute << 10 * kMinute << true;
    QTest::newRow("a minute, at the lowest threshold") << kMinute << kMinute << true;
    QTest::newRow("an hour under a four-hour threshold") << 240 * kMinute << 60 * kMinute << false;
}

void AwayWatchTest::askedOnceWhenBackAfterTheThreshold()
{
    QFETCH(qint64, thresholdMs);
    QFETCH(qint64, idleMs);
    QFETCH(bool, asked);
    Away a(At(2026, 12, 17, 12, 0), { true, thresholdMs, true });
    QSignalSpy questions(&a.watch, &AwayWatch::Asked);
    a.timing.Start(kWrite);
    a.WorkUntil(At(2026, 12, 17, 12, 4)); // then nothing
    a.Pass(idleMs);
    a.TypeAndTick();
    a.Pass(5 * kMinute);

    QCOMPARE(questions.size(), asked ? 1 : 0);
    QCOMPARE(a.watch.OpenQuestion().has_value(), asked);
    QCOMPARE(a.timing.UnconfirmedAwayFrom().has_value(), asked);
    if (!asked)
        return;
    const AwayQuestion question = questions[0][0].value<AwayQuestion>();
    QCOMPARE(question.From, At(2026, 12, 17, 12, 4));
    QCOMPARE(question.To, At(2026, 12, 17, 12, 4).addMSecs(idleMs));
    QCOMPARE(question.TaskName, QStringLiteral("Write"));
}

void AwayWatchTest::eachAnswerStoresItsRows_data()
{
    QTest::addColumn<int>("answer");
    QTest::addColumn<QStringList>("entries");
    const QDateTime start = At(2026, 12, 17, 12, 0);
    const QDateTime left = At(2026, 12, 17, 12, 4);
    const QDateTime answered = At(2026, 12, 17, 13, 12);
    QTest::newRow("keep") << 0 << QStringList{ Entry(1, start, answered) };
    QTest::newRow("stop at 12:04") << 1 << QStringList{ Entry(1, start, left) };
    QTest::newRow("continue without it") << 2 << QStringList{ Entry(1, start, left), Entry(1, answered, answered) };
}

// Away from 12:04 to 13:11 while Write was timed from 12:00; answered at 13:12.
void AwayWatchTest::eachAnswerStoresItsRows()
{
    QFETCH(int, answer);
    QFETCH(QStringList, entries);
    Away a(At(2026, 12, 17, 12, 0));
    QSignalSpy closed(&a.watch, &AwayWatch::QuestionClosed);
    a.timing.Start(kWrite);
    a.WorkUntil(At(2026, 12, 17, 12, 4));
    a.PassUntil(At(2026, 12, 17, 13, 11));
    a.TypeAndTick();
    QVERIFY(a.watch.OpenQuestion());
    QCOMPARE(a.watch.OpenQuestion()->To, At(2026, 12, 17, 13, 11));
    a.PassUntil(At(2026, 12, 17, 13, 12));

    if (answer == 0)
        a.watch.Keep();
    else if (answer == 1)
        a.watch.StopAtAwayStart();
    else
        a.watch.ContinueWithoutAway();
    QVERIFY(!a.watch.OpenQuestion());
    QCOMPARE(closed.size(), 1);
    QCOMPARE(a.timing.TimerRunning(), answer != 1);
    QVERIFY(!a.timing.UnconfirmedAwayFrom());
    if (answer == 0) {
        a.timing.Stop(); // the kept time counts up to the stop
    }
    QCOMPARE(a.Entries(), entries);
}

// The idle time says 12:00; the lock came at 12:02 and went at 12:30, after a key press at
// 12:29:30 on the lock screen: one span, 12:00 to 12:30.
void AwayWatchTest::overlappingLockAndIdleAreOneSpan()
{
    Away a(At(2026, 12, 17, 11, 0));
    QSignalSpy questions(&a.watch, &AwayWatch::Asked);
    a.timing.Start(kWrite);
    a.WorkUntil(At(2026, 12, 17, 12, 0));
    a.PassUntil(At(2026, 12, 17, 12, 2));
    a.lock.SetAway(true);
    a.PassUntil(At(2026, 12, 17, 12, 29, 30));
    a.desktop.Input();
    a.PassUntil(At(2026, 12, 17, 12, 30));
    QCOMPARE(questions.size(), 0); // still locked
    QVERIFY(a.watch.AwaySince());
    QCOMPARE(*a.watch.AwaySince(), At(2026, 12, 17, 12, 0));
    a.lock.SetAway(false);
    QCOMPARE(questions.size(), 1);
    QCOMPARE(a.watch.OpenQuestion()->From, At(2026, 12, 17, 12, 0));
    QCOMPARE(a.watch.OpenQuestion()->To, At(2026, 12, 17, 12, 30));
    QVERIFY(!a.watch.AwaySince());
}

// A night asleep, noticed by the clocks alone: the question comes at the first tick awake, and a
// stop at the start of the sleep splits the run at midnight.
void AwayWatchTest::suspendAcrossMidnight()
{
    Away a(At(2026, 12, 17, 23, 0));
    QSignalSpy questions(&a.watch, &AwayWatch::Asked);
    a.timing.Start(kWrite);
    a.WorkUntil(At(2026, 12, 18, 0, 30));
    a.clock.Sleep(7 * 60 * kMinute + 30 * kMinute); // wakes at 08:00
    a.desktop.Input();
    a.timing.Tick();
    QCOMPARE(questions.size(), 1);
    QCOMPARE(a.watch.OpenQuestion()->From, At(2026, 12, 18, 0, 30));
    QCOMPARE(a.watch.OpenQuestion()->To, At(2026, 12, 18, 8, 0));
    a.WorkUntil(At(2026, 12, 18, 8, 3));
    a.watch.StopAtAwayStart();
    QCOMPARE(a.Entries(),
        (QStringList{ Entry(1, At(2026, 12, 17, 23, 0), At(2026, 12, 17, 23, 59, 59, 999)),
            Entry(1, At(2026, 12, 18), At(2026, 12, 18, 0, 30)) }));
}

void AwayWatchTest::answeredAfterTheNextMidnight_data()
{
    QTest::addColumn<bool>("keep");
    QTest::addColumn<QStringList>("entries");
    QTest::newRow("continue without it: the new entry is the new day's")
        << false
        << QStringList{ Entry(1, At(2026, 12, 17, 22, 0), At(2026, 12, 17, 23, 30)),
               Entry(1, At(2026, 12, 18, 0, 10), At(2026, 12, 18, 0, 20)) };
    QTest::newRow("keep: the stop splits the kept run at midnight")
        << true
        << QStringList{ Entry(1, At(2026, 12, 17, 22, 0), At(2026, 12, 17, 23, 59, 59, 999)),
               Entry(1, At(2026, 12, 18), At(2026, 12, 18, 0, 20)) };
}

// Away from 23:30 to 23:50; the answer comes at 00:10, the stop at 00:20.
void AwayWatchTest::answeredAfterTheNextMidnight()
{
    QFETCH(bool, keep);
    QFETCH(QStringList, entries);
    Away a(At(2026, 12, 17, 22, 0));
    a.timing.Start(kWrite);
    a.WorkUntil(At(2026, 12, 17, 23, 30));
    a.PassUntil(At(2026, 12, 17, 23, 50));
    a.TypeAndTick();
    a.WorkUntil(At(2026, 12, 18, 0, 10));
    if (keep)
        a.watch.Keep();
    else
        a.watch.ContinueWithoutAway();
    a.WorkUntil(At(2026, 12, 18, 0, 20));
    a.timing.Stop();
    QCOMPARE(a.Entries(), entries);
}

// Away again before answering: one question, widened, not a second one.
void AwayWatchTest::awayAgainWidensTheOpenQuestion()
{
    Away a(At(2026, 12, 17, 12, 0));
    QSignalSpy questions(&a.watch, &AwayWatch::Asked);
    QSignalSpy closed(&a.watch, &AwayWatch::QuestionClosed);
    a.timing.Start(kWrite);
    a.WorkUntil(At(2026, 12, 17, 12, 4));
    a.PassUntil(At(2026, 12, 17, 12, 30));
    a.TypeAndTick();
    a.lock.SetAway(true);
    a.WorkUntil(At(2026, 12, 17, 12, 45)); // typing on the lock screen
    a.lock.SetAway(false);
    QCOMPARE(questions.size(), 2);
    QCOMPARE(closed.size(), 0);
    QCOMPARE(a.watch.OpenQuestion()->From, At(2026, 12, 17, 12, 4));
    QCOMPARE(a.watch.OpenQuestion()->To, At(2026, 12, 17, 12, 45));
    a.lock.SetAway(true);
    a.WorkUntil(At(2026, 12, 17, 12, 50));
    a.lock.SetAway(false); // five minutes: too short to count
    QCOMPARE(questions.size(), 2);
    QCOMPARE(a.watch.OpenQuestion()->To, At(2026, 12, 17, 12, 45));
}

void AwayWatchTest::aStopOrSwitchWhileAskingLeavesTheAwayTimeOut_data()
{
    QTest::addColumn<bool>("answeredFirst"); // the question is open, or the user is still away
    QTest::addColumn<bool>("switchTask");
    QTest::newRow("stop, question open") << true << false;
    QTest::newRow("switch, question open") << true << true;
    QTest::newRow("session ends while away") << false << false;
}

// A stop or a switch while the question waits (the tray menu, the end of the session, the program
// ending) and a stop while still away: the time away is not counted unasked.
void AwayWatchTest::aStopOrSwitchWhileAskingLeavesTheAwayTimeOut()
{
    QFETCH(bool, answeredFirst);
    QFETCH(bool, switchTask);
    Away a(At(2026, 12, 17, 12, 0));
    QSignalSpy closed(&a.watch, &AwayWatch::QuestionClosed);
    a.timing.Start(kWrite);
    a.WorkUntil(At(2026, 12, 17, 12, 4));
    a.PassUntil(At(2026, 12, 17, 12, 59, 59));
    if (answeredFirst)
        a.TypeAndTick();
    else
        a.Pass(1000);
    QCOMPARE(a.watch.OpenQuestion().has_value(), answeredFirst);
    if (answeredFirst)
        a.WorkUntil(At(2026, 12, 17, 13, 5));
    else
        a.PassUntil(At(2026, 12, 17, 13, 5));
    if (switchTask) {
        a.timing.Start(kShip);
        a.WorkUntil(At(2026, 12, 17, 13, 6));
        a.timing.Stop();
    } else {
        a.timing.Stop();
    }
    QCOMPARE(closed.size(), answeredFirst ? 1 : 0);
    QStringList expected{ Entry(1, At(2026, 12, 17, 12, 0), At(2026, 12, 17, 12, 4)) };
    if (switchTask)
        expected << Entry(2, At(2026, 12, 17, 13, 5), At(2026, 12, 17, 13, 6));
    QCOMPARE(a.Entries(), expected);
}

// The store refuses the end: the task stays timed and the question stays, to be answered again.
void AwayWatchTest::aFailedAnswerKeepsTheQuestion()
{
    Away a(At(2026, 12, 17, 12, 0));
    a.timing.Start(kWrite);
    a.desktop.Input();
    a.PassUntil(At(2026, 12, 17, 12, 30));
    a.TypeAndTick();
    QVERIFY(ExecSql(a.store.db(),
        QStringLiteral("Create Trigger fail_update Before Update On \"TaskLog.DAT\" Begin "
                       "Select Raise(Abort, 'disk full'); End")));
    QVERIFY(!StoreErrorOf([&] { a.watch.StopAtAwayStart(); }).isEmpty());
    QVERIFY(a.timing.TimerRunning());
    QVERIFY(a.watch.OpenQuestion());
    QVERIFY(ExecSql(a.store.db(), QStringLiteral("Drop Trigger fail_update")));
    a.watch.StopAtAwayStart();
    QCOMPARE(a.Entries(), QStringList{ Entry(1, At(2026, 12, 17, 12, 0), At(2026, 12, 17, 12, 0)) });
}

void AwayWatchTest::settingsOff_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<bool>("suspendAndLock");
    QTest::addColumn<bool>("lockAsks");
    QTest::newRow("asking off") << false << true << false;
    QTest::newRow("suspend and lock not away") << true << false << false;
    QTest::newRow("both on") << true << true << true;
}

// Asking off: nothing is read, nothing asked, and the whole run counts, as without the feature.
void AwayWatchTest::settingsOff()
{
    QFETCH(bool, ask);
    QFETCH(bool, suspendAndLock);
    QFETCH(bool, lockAsks);
    Away a(At(2026, 12, 17, 12, 0), { ask, 10 * kMinute, suspendAndLock });
    QSignalSpy questions(&a.watch, &AwayWatch::Asked);
    a.timing.Start(kWrite);
    a.lock.SetAway(true);
    for (int i = 0; i < 60; ++i) { // input all along: only the lock can make this time away
        a.Pass(30'000);
        a.desktop.Input();
    }
    a.lock.SetAway(false);
    a.WorkUntil(At(2026, 12, 17, 12, 31));
    QCOMPARE(questions.size(), lockAsks ? 1 : 0);
    if (!ask)
        QCOMPARE(a.desktop.reads, 0);
    a.timing.Stop();
    if (!lockAsks)
        QCOMPARE(a.Entries(), QStringList{ Entry(1, At(2026, 12, 17, 12, 0), At(2026, 12, 17, 12, 31)) });
}

// The idle time is read only when it could have reached a minute, not at every tick.
void AwayWatchTest::idleTimeIsReadRarelyWhileTheUserIsActive()
{
    Away a(At(2026, 12, 17, 12, 0));
    a.timing.Start(kWrite);
    for (int i = 0; i < 20; ++i) { // ten minutes, a key press every half minute
        a.Pass(30'000);
        a.desktop.Input();
    }
    // Twice a minute at most, against sixty ticks a minute.
    QVERIFY2(a.desktop.reads <= 21, qPrintable(QString::number(a.desktop.reads)));
    QVERIFY(!a.watch.AwaySince());
}

QTEST_GUILESS_MAIN(AwayWatchTest)
#include "AwayWatchTest.moc"
