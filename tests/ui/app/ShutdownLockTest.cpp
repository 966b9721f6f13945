// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The logind delay lock, against a logind of the test's own on a private bus: held while a task is
// timed, given back after a shutdown has stopped the task, and harmless without any bus.
#include "support/ModalWatcher.h"
#include "support/TimingWindow.h"
#include "ui/app/SessionEnd.h"
#include "ui/app/VelorinApplication.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusUnixFileDescriptor>
#include <QMutex>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <poll.h>
#include <unistd.h>

namespace {

// logind's Manager as far as the program uses it. It lives on a thread of its own, so that it can
// answer the program's blocking calls. A lock is the write end of a pipe; it is held while some
// process still has that end open.
class FakeLogind : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.login1.Manager")
public:
    // Only keeps the address. The connection is made in Start(), which runs on this object's own
    // thread.
    explicit FakeLogind(const QString& address)
        : m_address(address)
    { }
    // The read ends belong to this object; the write ends belong to whoever received a lock.
    ~FakeLogind() override
    {
        for (int fd : m_readEnds)
            ::close(fd);
    }

    // Called from the test's thread while Inhibit() may be adding to the list on the other, so the
    // copy is taken under the mutex.
    QStringList Calls() const
    {
        QMutexLocker lock(&m_mutex);
        return m_calls;
    }
    // True while a lock handed out is still open somewhere.
    bool LockHeld() const
    {
        QMutexLocker lock(&m_mutex);
        for (int fd : m_readEnds) {
            pollfd p{ fd, POLLIN, 0 };
            // Nothing is ever written to the pipes. Poll with no wait therefore returns 0 while a
            // write end is open, and 1, for the hang-up, once the last copy is closed.
            if (::poll(&p, 1, 0) == 0)
                return true;
        }
        return false;
    }

public slots:
    // Registers the service under the connection name "logind", by which Announce() and the test's
    // cleanup() find the same connection again.
    void Start()
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, QStringLiteral("logind"));
        bus.registerService(QStringLiteral("org.freedesktop.login1"));
        bus.registerObject(QStringLiteral("/org/freedesktop/login1"), this, QDBusConnection::ExportAllSlots);
    }
    // Sends the signal the program listens for, with true for the start of a shutdown or sleep and
    // false for its end or cancelling.
    void Announce(const QString& name, bool starting)
    {
        QDBusMessage signal = QDBusMessage::createSignal(
            QStringLiteral("/org/freedesktop/login1"), QStringLiteral("org.freedesktop.login1.Manager"), name);
        signal << starting;
        QDBusConnection(QStringLiteral("logind")).send(signal);
    }
    QDBusUnixFileDescriptor Inhibit(const QString& what, const QString& who, const QString& why, const QString& mode)
    {
        int ends[2];
        // A null descriptor goes back when no pipe can be made, and the call is not recorded.
        if (::pipe(ends) != 0)
            return {};
        // The original must be closed after the copy is made. Left open here, it would keep the
        // pipe alive and LockHeld() would stay true after the program let go.
        QDBusUnixFileDescriptor lock(ends[1]); // a copy of its own
        ::close(ends[1]);
        QMutexLocker guard(&m_mutex);
        m_calls << QStringList{ what, who, why, mode }.join(QLatin1Char('|'));
        m_readEnds << ends[0];
        return lock;
    }

private:
    QString m_address;
    mutable QMutex m_mutex;
    QStringList m_calls;
    QList<int> m_readEnds;
};

} // namespace

// Runs the program's end-of-session wiring against a private dbus-daemon. The daemon and the
// thread serve all tests, while init() and cleanup() make and remove a FakeLogind for each. Its
// signals reach the program through the daemon and the event loop, so their effects are awaited
// with QTRY macros, whereas a lock is checked directly after the click that starts a task.
class ShutdownLockTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void heldWhileTiming();
    void shutdownStopsTheTaskThenGivesTheLockBack();
    void sleepGivesTheLockBackForItsDuration();
    void noBusDoesNoHarm();

private:
    void Announce(const char* name, bool starting);

    QTemporaryDir m_config;
    QProcess m_daemon;
    QString m_address;
    QThread m_thread;
    FakeLogind* m_logind = nullptr;
};

void ShutdownLockTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    // A skip in initTestCase skips all the tests.
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    // With --nofork the daemon stays this process's child, so terminate() reaches it;
    // --print-address puts the address on the output read below.
    m_daemon.start(
        daemon, { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    QVERIFY(m_daemon.waitForReadyRead(10000));
    m_address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!m_address.isEmpty());
    m_thread.start();
}

void ShutdownLockTest::cleanupTestCase()
{
    m_thread.quit();
    m_thread.wait();
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

void ShutdownLockTest::init()
{
    m_logind = new FakeLogind(m_address);
    m_logind->moveToThread(&m_thread);
    // Blocks until the service is registered, so the program's first call finds it. The object
    // must already be on the other thread, as a blocking call to one's own thread deadlocks.
    QMetaObject::invokeMethod(m_logind, &FakeLogind::Start, Qt::BlockingQueuedConnection);
}

void ShutdownLockTest::cleanup()
{
    // The stand-in comes home before it is deleted: a deleteLater queued on its
    // thread may still be pending when the thread quits, and would leak.
    QThread* home = thread();
    // An object can be moved only from the thread it lives on, so the lambda runs there; blocking
    // makes the delete below wait for it.
    QMetaObject::invokeMethod(
        m_logind,
        [this, home] {
            QDBusConnection::disconnectFromBus(QStringLiteral("logind"));
            m_logind->moveToThread(home);
        },
        Qt::BlockingQueuedConnection);
    delete m_logind;
    m_logind = nullptr;
    // connectToBus returns an existing connection of the same name. Left in place, this one would
    // be reused by the next test, and noBusDoesNoHarm would find itself connected.
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
}

void ShutdownLockTest::Announce(const char* name, bool starting)
{
    // The object lives on another thread, so the call is queued and returns before the signal is
    // sent.
    QMetaObject::invokeMethod(m_logind, "Announce", Q_ARG(QString, QLatin1String(name)), Q_ARG(bool, starting));
}

void ShutdownLockTest::heldWhileTiming()
{
    TimingWindow main(At(2026, 11, 24, 9, 0));
    SessionEnd sessionEnd(*qobject_cast<VelorinApplication*>(qApp), main.Main(),
        QDBusConnection::connectToBus(m_address, QStringLiteral("program")));
    QVERIFY(!m_logind->LockHeld());

    main.ClickStart(QStringLiteral("Write"));
    // Exactly one request, its arguments joined in the order what, who, why, mode.
    QCOMPARE(m_logind->Calls(),
        QStringList{ QStringLiteral("shutdown:sleep|Velorin|Writing the end of the task being timed|delay") });
    QVERIFY(m_logind->LockHeld());

    // Starting another task while one is timed must leave a lock held.
    main.ClickStart(QStringLiteral("Read"));
    QVERIFY(m_logind->LockHeld());

    main.ClickStop(QStringLiteral("Read"));
    // Waits, because the pipe reports its end only when the last copy is closed, on whichever
    // thread that happens.
    QTRY_VERIFY(!m_logind->LockHeld());
}

void ShutdownLockTest::shutdownStopsTheTaskThenGivesTheLockBack()
{
    TimingWindow main(At(2026, 11, 24, 9, 0));
    SessionEnd sessionEnd(*qobject_cast<VelorinApplication*>(qApp), main.Main(),
        QDBusConnection::connectToBus(m_address, QStringLiteral("program")));
    main.ClickStart(QStringLiteral("Write"));
    main.Tick(42'000);
    QVERIFY(m_logind->LockHeld());

    Announce("PrepareForShutdown", true);
    // No click stops the task here; the signal alone must do it, and the entry ends at the 42
    // seconds ticked.
    QTRY_VERIFY(!main.Timing().TimerRunning());
    QCOMPARE(main.Entries().size(), 1);
    QCOMPARE(main.Entries()[0].end, At(2026, 11, 24, 9, 0, 42));
    QTRY_VERIFY(!m_logind->LockHeld());

    // Called off: the close box asks again.
    QSignalSpy calledOff(&sessionEnd.Inhibitor(), &ShutdownInhibitor::ShutdownCancelled);
    Announce("PrepareForShutdown", false);
    QTRY_COMPARE(calledOff.size(), 1);
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::No));
    main.Main().close();
    QCOMPARE(boxes.Seen().size(), 1);
    QVERIFY(main.Main().isVisible());
}

void ShutdownLockTest::sleepGivesTheLockBackForItsDuration()
{
    TimingWindow main(At(2026, 11, 24, 9, 0));
    SessionEnd sessionEnd(*qobject_cast<VelorinApplication*>(qApp), main.Main(),
        QDBusConnection::connectToBus(m_address, QStringLiteral("program")));
    main.ClickStart(QStringLiteral("Write"));
    QVERIFY(m_logind->LockHeld());

    Announce("PrepareForSleep", true);
    QTRY_VERIFY(!m_logind->LockHeld());
    // Unlike a shutdown, sleep leaves the task running.
    QVERIFY(main.Timing().TimerRunning());
    Announce("PrepareForSleep", false);
    // Taken again on waking, without a new click.
    QTRY_VERIFY(m_logind->LockHeld());
    main.ClickStop(QStringLiteral("Write"));
}

void ShutdownLockTest::noBusDoesNoHarm()
{
    // No daemon listens at this address, so the connection stays closed.
    const QDBusConnection none
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("program"));
    QVERIFY(!none.isConnected());
    TimingWindow main(At(2026, 11, 24, 9, 0));
    SessionEnd sessionEnd(*qobject_cast<VelorinApplication*>(qApp), main.Main(), none);
    main.ClickStart(QStringLiteral("Write"));
    QVERIFY(!sessionEnd.Inhibitor().Held());
    main.Tick(5'000);
    main.ClickStop(QStringLiteral("Write"));
    QCOMPARE(main.Entries()[0].end, At(2026, 11, 24, 9, 0, 5));
}

int main(int argc, char** argv)
{
    // The tests cast qApp to VelorinApplication and dereference the result, so QTEST_MAIN's plain
    // QApplication would not do.
    VelorinApplication app(argc, argv);
    ShutdownLockTest test;
    return QTest::qExec(&test, argc, argv);
}

#include "ShutdownLockTest.moc"
