// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The away question from logind's own signals: a locked session and an announced sleep, heard on
// a private bus from python3-dbusmock's logind, reach the question the user sees.
#include "core/AppContext.h"
#include "core/tracking/TimingSession.h"
#include "support/FakeClock.h"
#include "support/PrivateBus.h"
#include "support/StoreTestKit.h"
#include "ui/app/AwayTime.h"
#include "ui/tracking/AwayQuestionDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace {

// Plays logind's part on a private bus and follows its signals through AwayTime to the question on
// screen and on to the stored entries. One bus serves the whole class, while each test gets a new
// mock service with session c1 and its own store, clock and running task. The tests alternate
// between sending a signal, waiting until the program has taken it in, and moving the clock,
// because the times in the question come from where the clock stands when a signal is handled.
const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
// In milliseconds, the unit that the clock's steps are given in.
constexpr qint64 kMinute = 60'000;

// A run of task "Write" that starts at the given moment. The order of the members matters: the
// clock is set before the store and the timing session are made, and the session needs the store.
struct Timed {
    explicit Timed(const QDateTime& now)
        : clock(now)
    {
        store.db().InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
        store.db().InsertTaskList(QStringLiteral("Write"), 1);
        context.DataBase = &store.db();
        // The store is fresh, so the project and the task just added both have code 1.
        timing.Start({ 1, 1, QStringLiteral("Write") });
    }
    void Pass(qint64 ms)
    {
        clock.Advance(ms);
        timing.Tick();
    }

    FakeClock clock;
    StoreUnderTest store;
    TimingSession timing{ store.db() };
    AppContext context;
};

bool Shown(AwayTime& away)
{
    // Question() may be null while nothing is asked, so it is tested before the visibility.
    return away.Question() && away.Question()->isVisible();
}

} // namespace

class AwayLogindTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void init();
    void cleanup();
    void lockedSessionIsAskedAboutAtTheUnlock();
    void announcedSleepAcrossMidnight();

private:
    void Ok(const QDBusMessage& reply);
    std::unique_ptr<AwayTime> AwayOnTheBus(Timed& t);

    PrivateBus m_bus;
};

void AwayLogindTest::initTestCase()
{
    // Start gives an empty text on success and otherwise what is missing. A skip here skips every
    // test of the class, so a machine without the tools reports no failure.
    const QString missing = m_bus.Start();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void AwayLogindTest::init()
{
    // The session id has to agree in three places: this variable, the session added to the mock
    // below, and the end of kSessionPath.
    qputenv("XDG_SESSION_ID", "c1");
    QVERIFY(m_bus.StartMock(kLogind, { QStringLiteral("--template"), QStringLiteral("logind") }));
    Ok(m_bus.Call(kLogind, kManagerPath, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddSession"),
        { QStringLiteral("c1"), QStringLiteral("seat0"), quint32(1000), QStringLiteral("someone"), true }));
}

void AwayLogindTest::cleanup()
{
    // Runs after the test's own objects are gone. The connection name is used again by the next
    // test, so it is given up here, before the mock behind it stops.
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    m_bus.StopMocks();
    qunsetenv("XDG_SESSION_ID");
}

void AwayLogindTest::Ok(const QDBusMessage& reply)
{
    // An error reply fails the test with the bus's own message, but the check returns only from
    // this helper, so the lines after the call still run.
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

std::unique_ptr<AwayTime> AwayLogindTest::AwayOnTheBus(Timed& t)
{
    const QDBusConnection bus = m_bus.Connect(QStringLiteral("program"));
    // The private bus is passed for both members of Buses, so the signals come from the mock and
    // not from the machine's real logind. The idle reader is a default-made one.
    return std::make_unique<AwayTime>(t.timing, t.context, IdleSource::Reader(), AwayTime::Buses{ bus, bus });
}

void AwayLogindTest::lockedSessionIsAskedAboutAtTheUnlock()
{
    Timed t(At(2026, 12, 17, 12, 0));
    std::unique_ptr<AwayTime> away = AwayOnTheBus(t);
    // From 12:00 this brings the clock to 12:04, the moment the session is locked.
    t.Pass(4 * kMinute);
    Ok(m_bus.Call(kLogind, kSessionPath, kSession, QStringLiteral("Lock")));
    // The signal arrives through the event loop, so the check is repeated until it holds. The
    // clock must not move before that, or the time away would start too late.
    QTRY_COMPARE(away->AwaySinceText(), QStringLiteral("away since 12:04"));
    // 67 minutes after 12:04 is 13:11, the 01:07:00 the question names. Nothing is asked while the
    // session is still locked.
    t.Pass(67 * kMinute);
    QVERIFY(!Shown(*away));
    Ok(m_bus.Call(kLogind, kSessionPath, kSession, QStringLiteral("Unlock")));
    QTRY_VERIFY(Shown(*away));
    QCOMPARE(away->Question()->lblAwayText->text(),
        QStringLiteral("You were away from 12:04 to 13:11 (01:07:00) while timing [Write].\n\nWas that time work?"));
    // Stopping at the start of the absence ends the entry at 12:04, not at 13:11: the 67 minutes
    // are not stored.
    away->Question()->btStopAt->click();
    QVERIFY(!Shown(*away));
    QCOMPARE(StoredEntries(t.store.db()),
        QStringList{ QStringLiteral("1/1 ") + Span(At(2026, 12, 17, 12, 0), At(2026, 12, 17, 12, 4)) });
}

// logind announces the sleep at 23:30; the machine wakes at 08:00 the next day: the question names
// both days, and keeping the time away leaves the run timed.
void AwayLogindTest::announcedSleepAcrossMidnight()
{
    Timed t(At(2026, 12, 17, 23, 0));
    std::unique_ptr<AwayTime> away = AwayOnTheBus(t);
    t.Pass(30 * kMinute);
    Ok(m_bus.Emit(kLogind, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), { true }));
    // Waits until the announcement is handled while the clock still stands at 23:30, which becomes
    // the question's From.
    QTRY_VERIFY(!away->AwaySinceText().isEmpty());
    // 8 hours 30 minutes after 23:30 is 08:00 the next day. No tick runs between the two signals,
    // so the question rests on the wake signal alone.
    t.clock.Sleep(8 * 60 * kMinute + 30 * kMinute);
    Ok(m_bus.Emit(kLogind, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), { false }));
    QTRY_VERIFY(Shown(*away));
    const AwayQuestion& question = *away->Watch().OpenQuestion();
    QCOMPARE(question.From, At(2026, 12, 17, 23, 30));
    QCOMPARE(question.To, At(2026, 12, 18, 8, 0));
    QVERIFY(away->Question()->lblAwayText->text().contains(QStringLiteral("(08:30:00)")));
    t.timing.Tick(); // the first tick awake sees the sleep in the clocks too: still one question
    QCOMPARE(away->Watch().OpenQuestion()->To, At(2026, 12, 18, 8, 0));
    away->Question()->btKeep->click();
    QVERIFY(!Shown(*away));
    // Keeping the time leaves the timer running and clears the mark of an unconfirmed absence, so
    // nothing is left open.
    QVERIFY(t.timing.TimerRunning());
    QVERIFY(!t.timing.UnconfirmedAwayFrom());
}

// The test class is declared in this .cpp file, so the moc output is included at its end; without
// it the Q_OBJECT code would not link.
QTEST_MAIN(AwayLogindTest)
#include "AwayLogindTest.moc"
