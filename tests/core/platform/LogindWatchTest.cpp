// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What logind tells, heard from a logind stand-in (python3-dbusmock's logind template) on a bus of
// the test's own: sleep, the session found however the program was started, its lock told once
// per change whichever signal tells it, and nothing at all without logind.
#include "core/platform/LogindWatch.h"
#include "support/PrivateBus.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kLogind = QStringLiteral("org.freedesktop.login1");
const QString kManagerPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
// Ends in the id "c1" that init() gives to AddSession; the two have to change together.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/c1");
// The interface through which a mock is told to add methods, objects and sessions, as against the
// logind interfaces above.
const QString kMock = QStringLiteral("org.freedesktop.DBus.Mock");

// A (so) pair as logind gives a session: its id and its path.
struct SessionRef {
    // The operators below write the fields in this order, and the order makes the D-Bus signature
    // (so).
    QString id;
    QDBusObjectPath path;
};

// A method of a dbusmock object: name, in and out signatures, Python code.
struct MockMethod {
    QString name, in, out, code;
};

// Qt derives the type's signature from what this operator writes, so a field added or moved here
// changes the type on the bus.
QDBusArgument& operator<<(QDBusArgument& argument, const SessionRef& session)
{
    argument.beginStructure();
    argument << session.id << session.path;
    argument.endStructure();
    return argument;
}

// Has to read the fields in the order they are written. Registering the type takes both operators,
// even where a test just sends it.
const QDBusArgument& operator>>(const QDBusArgument& argument, SessionRef& session)
{
    argument.beginStructure();
    argument >> session.id >> session.path;
    argument.endStructure();
    return argument;
}

QDBusArgument& operator<<(QDBusArgument& argument, const MockMethod& method)
{
    argument.beginStructure();
    argument << method.name << method.in << method.out << method.code;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, MockMethod& method)
{
    argument.beginStructure();
    argument >> method.name >> method.in >> method.out >> method.code;
    argument.endStructure();
    return argument;
}

} // namespace

// Stands outside the namespace because the macro specialises a Qt template, which has to be done
// at global scope.
Q_DECLARE_METATYPE(SessionRef)
Q_DECLARE_METATYPE(MockMethod)

class LogindWatchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void sessionIsFound_data();
    void sessionIsFound();
    void sleepIsHeard();
    void lockIsToldOncePerChange();
    void lockedAtTheStartIsRead();
    void nothingWithoutLogind();

private:
    // A failed check returns from this helper alone: the failure is recorded, but the calling test
    // runs on.
    void Ok(const QDBusMessage& reply);
    void CallSession(const char* method, const QVariantList& arguments = {});
    void WatchOn(const QDBusConnection& bus);

    // Declared before m_watch, so that the watch is destroyed first, while the bus is still there.
    PrivateBus m_bus;
    std::unique_ptr<LogindWatch> m_watch;
};

// The types are registered before a test sends one, as Qt cannot marshal an unknown type. The list
// needs its own registration beside its element. Start() gives the reason when the bus cannot be
// had, and a skip here skips all the tests.
void LogindWatchTest::initTestCase()
{
    qDBusRegisterMetaType<SessionRef>();
    qDBusRegisterMetaType<MockMethod>();
    qDBusRegisterMetaType<QList<MockMethod>>();
    const QString missing = m_bus.Start();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
}

// Each test gets a fresh logind with the one session c1. The variable is cleared first, since the
// desktop the tests are run from may have set it to a session of its own.
void LogindWatchTest::init()
{
    qunsetenv("XDG_SESSION_ID");
    QVERIFY(m_bus.StartMock(kLogind, { QStringLiteral("--template"), QStringLiteral("logind") }));
    Ok(m_bus.Call(kLogind, kManagerPath, kMock, QStringLiteral("AddSession"),
        { QStringLiteral("c1"), QStringLiteral("seat0"), quint32(1000), QStringLiteral("someone"), true }));
}

// The watch goes before the connection it listens on, and both before the mock. Dropping the name
// "program" lets the next test open a new connection under it.
void LogindWatchTest::cleanup()
{
    m_watch.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    m_bus.StopMocks();
    qunsetenv("XDG_SESSION_ID");
}

void LogindWatchTest::Ok(const QDBusMessage& reply)
{
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

void LogindWatchTest::CallSession(const char* method, const QVariantList& arguments)
{
    Ok(m_bus.Call(kLogind, kSessionPath, kSession, QString::fromLatin1(method), arguments));
}

void LogindWatchTest::WatchOn(const QDBusConnection& bus)
{
    m_watch = std::make_unique<LogindWatch>(bus);
}

void LogindWatchTest::sessionIsFound_data()
{
    // The first three columns are the ways to a session: by process id, by XDG_SESSION_ID (empty
    // leaves it unset), and by the user's display session.
    QTest::addColumn<bool>("knownByPid");
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<bool>("userDisplay");
    QTest::addColumn<bool>("found");

    QTest::newRow("the process's own session") << true << QString() << false << true;
    QTest::newRow("started from a user service, the environment names it")
        << false << QStringLiteral("c1") << false << true;
    QTest::newRow("started from a user service, the user's display session") << false << QString() << true << true;
    // logind's GetSession may hand out the path of a session that has ended: it must not be kept.
    QTest::newRow("the environment names a session that is gone") << false << QStringLiteral("gone") << true << true;
    // The same dead id as in the row above, but with no display session to turn to.
    QTest::newRow("in no session at all") << false << QStringLiteral("gone") << false << false;
}

void LogindWatchTest::sessionIsFound()
{
    QFETCH(bool, knownByPid);
    QFETCH(QString, sessionId);
    QFETCH(bool, userDisplay);
    QFETCH(bool, found);
    if (knownByPid) {
        // Adds a method that takes a uint32 and returns an object path. Its Python body answers
        // with c1's path whatever process is asked about.
        Ok(m_bus.Call(kLogind, kManagerPath, kMock, QStringLiteral("AddMethod"),
            { kManager, QStringLiteral("GetSessionByPID"), QStringLiteral("u"), QStringLiteral("o"),
                QStringLiteral("ret = '%1'").arg(kSessionPath) }));
    }
    if (!sessionId.isEmpty())
        qputenv("XDG_SESSION_ID", sessionId.toUtf8());
    if (userDisplay) {
        // Display is a pair of id and path, hence SessionRef. The empty list of methods still
        // needs its exact type, from which the signature of the call is made.
        const QVariantMap properties{ { QStringLiteral("Display"),
            QVariant::fromValue(SessionRef{ QStringLiteral("c1"), QDBusObjectPath(kSessionPath) }) } };
        Ok(m_bus.Call(kLogind, kManagerPath, kMock, QStringLiteral("AddObject"),
            { QStringLiteral("/org/freedesktop/login1/user/self"), QStringLiteral("org.freedesktop.login1.User"),
                properties, QVariant::fromValue(QList<MockMethod>{}) }));
    }

    // Built last, once the mock and the environment are as the row wants them, because
    // SessionFound() is asked straight after.
    WatchOn(m_bus.Connect(QStringLiteral("program")));
    QCOMPARE(m_watch->SessionFound(), found);
    if (!found)
        return;
    // Finding a session is not enough: it must be the right one. Lock is sent to c1, so a watch
    // that had kept the path of "gone" would hear nothing, and the wait would time out.
    QSignalSpy changed(m_watch.get(), &LogindWatch::LockChanged);
    CallSession("Lock");
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ true });
}

// PrepareForSleep carries true before the sleep and false after it, and each value must raise its
// own signal and not the other's.
void LogindWatchTest::sleepIsHeard()
{
    WatchOn(m_bus.Connect(QStringLiteral("program")));
    QSignalSpy starting(m_watch.get(), &LogindWatch::SleepStarting);
    QSignalSpy ended(m_watch.get(), &LogindWatch::SleepEnded);

    Ok(m_bus.Emit(kLogind, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), { true }));
    QVERIFY(starting.wait());
    QCOMPARE(ended.size(), 0);

    Ok(m_bus.Emit(kLogind, kManagerPath, kManager, QStringLiteral("PrepareForSleep"), QStringLiteral("b"), { false }));
    QVERIFY(ended.wait());
    // The spy was not emptied after the first signal, so a count of 1 means that the false raised
    // no second SleepStarting.
    QCOMPARE(starting.size(), 1);
}

// logind asks the screen locker with Lock and Unlock, and the locker then sets LockedHint: each
// step tells a change once, whichever comes first. Signals from one sender arrive in order, so a
// step that wrongly told a change shows as the first value the spy holds at the next.
void LogindWatchTest::lockIsToldOncePerChange()
{
    // Set before the watch is made, so that it finds c1 by its id.
    qputenv("XDG_SESSION_ID", "c1");
    WatchOn(m_bus.Connect(QStringLiteral("program")));
    QVERIFY(m_watch->SessionFound());
    QVERIFY(!m_watch->Locked());
    QSignalSpy changed(m_watch.get(), &LogindWatch::LockChanged);

    // The session is unlocked already, so this hint changes nothing. Had it been told, the value
    // taken below would be false and not true.
    CallSession("SetLockedHint", { false });
    CallSession("Lock");
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ true });
    QVERIFY(m_watch->Locked());

    // The locker confirming the Lock just heard. The next value must come from Unlock, so a
    // repeated true would be caught here.
    CallSession("SetLockedHint", { true });
    CallSession("Unlock");
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ false });

    // Now the hint comes first: false confirms the Unlock in silence, and true tells the lock
    // without a Lock signal before it.
    CallSession("SetLockedHint", { false });
    CallSession("SetLockedHint", { true });
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ true });

    // Lock arrives after the hint has told it and must stay silent. The hint's false then tells
    // the unlocking by itself.
    CallSession("Lock");
    CallSession("SetLockedHint", { false });
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ false });
    QVERIFY(!m_watch->Locked());
}

// A session locked before the program starts sends no signal for it, so the state has to be read
// when the watch is made.
void LogindWatchTest::lockedAtTheStartIsRead()
{
    CallSession("SetLockedHint", { true });
    qputenv("XDG_SESSION_ID", "c1");
    WatchOn(m_bus.Connect(QStringLiteral("program")));
    QVERIFY(m_watch->Locked());

    QSignalSpy changed(m_watch.get(), &LogindWatch::LockChanged);
    // The watch starts as locked, so this is no change. The first value in the spy has to be the
    // false from Unlock; a true would mean that the lock was told again.
    CallSession("Lock");
    CallSession("Unlock");
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ false });
}

void LogindWatchTest::nothingWithoutLogind()
{
    // Takes away the logind that init() started, so that the second bus in the loop works but has
    // nobody under logind's name.
    m_bus.StopMocks();
    qputenv("XDG_SESSION_ID", "c1");
    const QDBusConnection unreachable
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("unreachable"));
    QVERIFY(!unreachable.isConnected());
    // Two ways to have no logind: a bus that cannot be reached and a bus without the service. Both
    // must leave a watch that can be asked and answers no.
    for (const QDBusConnection& bus : { unreachable, m_bus.Connect(QStringLiteral("program")) }) {
        LogindWatch watch(bus);
        QVERIFY(!watch.SessionFound());
        QVERIFY(!watch.Locked());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("unreachable"));
}

// Runs with a QCoreApplication, which needs no display but gives the event loop that the spies
// wait in.
QTEST_GUILESS_MAIN(LogindWatchTest)

#include "LogindWatchTest.moc"
