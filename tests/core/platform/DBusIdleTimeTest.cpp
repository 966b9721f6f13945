// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's idle services, stood in for on a private session bus: the order they are tried in,
// the value they answer, and a service that goes away or stops answering.
#include "core/platform/DBusIdleTime.h"

#include <QDBusMessage>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <QThread>

#include <atomic>

namespace {

using Method = DBusIdleTimeReader::Method;

// One idle method of a desktop service: it answers a fixed value, or, hung, keeps every call
// unanswered.
class FakeIdleMethod : public QDBusVirtualObject {
public:
    FakeIdleMethod(const Method& method, const QVariant& answer)
        : m_method(method)
        , m_answer(answer)
    { }

    void Hang() { m_hung = true; }
    int CallsHeld() const { return m_held; }

    QString introspect(const QString&) const override { return {}; }
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        if (message.interface() != m_method.interface || message.member() != m_method.name)
            return false;
        if (m_hung)
            ++m_held;
        else
            connection.send(message.createReply(m_answer));
        return true;
    }

private:
    Method m_method;
    QVariant m_answer;
    std::atomic<bool> m_hung = false;
    std::atomic<int> m_held = 0;
};

// The desktop's services, each on a bus connection of its own. It lives on a thread of its own,
// so that it answers while the test is blocked in a call.
class FakeDesktop : public QObject {
public:
    explicit FakeDesktop(const QString& address)
        : m_address(address)
    { }

    void Offer(const Method& method, const QVariant& answer)
    {
        QDBusConnection bus = QDBusConnection::connectToBus(m_address, method.service);
        bus.registerService(method.service);
        auto* object = new FakeIdleMethod(method, answer);
        object->setParent(this);
        bus.registerVirtualObject(method.path, object);
        m_methods.push_back(object);
    }
    void Hang()
    {
        for (FakeIdleMethod* method : m_methods)
            method->Hang();
    }
    int CallsHeld() const
    {
        int held = 0;
        for (const FakeIdleMethod* method : m_methods)
            held += method->CallsHeld();
        return held;
    }
    void WithdrawAll()
    {
        for (const Method& method : DBusIdleTimeReader::KnownMethods())
            QDBusConnection::disconnectFromBus(method.service);
        qDeleteAll(m_methods);
        m_methods.clear();
    }

private:
    QString m_address;
    QList<FakeIdleMethod*> m_methods;
};

} // namespace

class DBusIdleTimeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();
    void factoryTriesMutterThenTheScreenSaver_data();
    void factoryTriesMutterThenTheScreenSaver();
    void serviceThatGoesAwayGivesNothing();
    void serviceThatStopsAnsweringGivesNothing();

private:
    // Runs on the stand-ins' thread and waits for it.
    template <typename F> void OnDesktop(F work)
    {
        QMetaObject::invokeMethod(m_desktop.get(), work, Qt::BlockingQueuedConnection);
    }
    QDBusConnection Bus() const { return QDBusConnection(QStringLiteral("program")); }

    QProcess m_daemon;
    QThread m_thread;
    std::unique_ptr<FakeDesktop> m_desktop;
};

void DBusIdleTimeTest::initTestCase()
{
    // So that the factory's X11 reader finds no display to fall back from.
    qunsetenv("DISPLAY");
    const QString daemon = QStandardPaths::findExecutable(QStringLiteral("dbus-daemon"));
    if (daemon.isEmpty())
        QSKIP("dbus-daemon is not installed");
    m_daemon.start(
        daemon, { QStringLiteral("--session"), QStringLiteral("--nofork"), QStringLiteral("--print-address") });
    QVERIFY(m_daemon.waitForReadyRead(10000));
    const QString address = QString::fromUtf8(m_daemon.readLine()).trimmed();
    QVERIFY(!address.isEmpty());
    QVERIFY(QDBusConnection::connectToBus(address, QStringLiteral("program")).isConnected());
    m_desktop = std::make_unique<FakeDesktop>(address);
    m_desktop->moveToThread(&m_thread);
    m_thread.start();
}

void DBusIdleTimeTest::cleanupTestCase()
{
    if (m_desktop) {
        // Back home before it is deleted, with its objects.
        QThread* home = thread();
        OnDesktop([this, home] { m_desktop->moveToThread(home); });
        m_desktop.reset();
    }
    m_thread.quit();
    m_thread.wait();
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    m_daemon.terminate();
    m_daemon.waitForFinished();
}

void DBusIdleTimeTest::cleanup()
{
    OnDesktop([this] { m_desktop->WithdrawAll(); });
}

void DBusIdleTimeTest::factoryTriesMutterThenTheScreenSaver_data()
{
    // offered: the answer of each known method, in DBusIdleTimeReader::KnownMethods()'s order
    // (Mutter, the screen saver at its long path, at its short path); an invalid one is not there.
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QVariantList>("offered");
    QTest::addColumn<QString>("expectedName");
    QTest::addColumn<qint64>("expectedMs");

    const QString mutter = QStringLiteral("org.gnome.Mutter.IdleMonitor.GetIdletime");
    const QString screenSaver = QStringLiteral("org.freedesktop.ScreenSaver.GetSessionIdleTime");
    const QVariant none;
    const QVariant mutterMs = qulonglong(4200000000123); // beyond 32 bits
    const QVariant screenSaverMs = uint(1700);

    QTest::newRow("mutter before the screen saver")
        << "wayland" << QVariantList{ mutterMs, screenSaverMs, none } << mutter << qint64(4200000000123);
    QTest::newRow("screen saver alone") << "wayland" << QVariantList{ none, screenSaverMs, none } << screenSaver
                                        << qint64(1700);
    QTest::newRow("screen saver at its short path")
        << "wayland" << QVariantList{ none, none, uint(23) } << screenSaver << qint64(23);
    QTest::newRow("an answer that is no number is passed over")
        << "wayland" << QVariantList{ QStringLiteral("soon"), screenSaverMs, none } << screenSaver << qint64(1700);
    QTest::newRow("x11 without a display asks the bus")
        << "xcb" << QVariantList{ mutterMs, none, none } << mutter << qint64(4200000000123);
    QTest::newRow("nothing offered") << "wayland" << QVariantList{ none, none, none } << QString() << qint64(0);
}

void DBusIdleTimeTest::factoryTriesMutterThenTheScreenSaver()
{
    QFETCH(QString, platform);
    QFETCH(QVariantList, offered);
    QFETCH(QString, expectedName);
    QFETCH(qint64, expectedMs);

    const QList<Method> methods = DBusIdleTimeReader::KnownMethods();
    QCOMPARE(offered.size(), methods.size());
    OnDesktop([&] {
        for (qsizetype i = 0; i < methods.size(); ++i) {
            if (offered[i].isValid())
                m_desktop->Offer(methods[i], offered[i]);
        }
    });

    const std::unique_ptr<IdleTimeReader> reader = FindIdleTimeReader(platform, Bus());
    if (expectedName.isEmpty()) {
        QVERIFY(!reader);
        return;
    }
    QVERIFY(reader);
    QCOMPARE(reader->Name(), expectedName);
    QCOMPARE(reader->IdleMs(), std::optional<qint64>(expectedMs));
}

void DBusIdleTimeTest::serviceThatGoesAwayGivesNothing()
{
    OnDesktop([this] { m_desktop->Offer(DBusIdleTimeReader::KnownMethods().constFirst(), qulonglong(5)); });
    const std::unique_ptr<IdleTimeReader> reader = FindIdleTimeReader(QStringLiteral("wayland"), Bus());
    QVERIFY(reader);
    QCOMPARE(reader->IdleMs(), std::optional<qint64>(5));

    OnDesktop([this] { m_desktop->WithdrawAll(); });
    QVERIFY(!reader->IdleMs());
}

void DBusIdleTimeTest::serviceThatStopsAnsweringGivesNothing()
{
    OnDesktop([this] { m_desktop->Offer(DBusIdleTimeReader::KnownMethods().constFirst(), qulonglong(5)); });
    const std::unique_ptr<IdleTimeReader> reader = FindIdleTimeReader(QStringLiteral("wayland"), Bus());
    QVERIFY(reader);

    OnDesktop([this] { m_desktop->Hang(); });
    QVERIFY(!reader->IdleMs());
    // The call did reach the service, which kept it.
    int held = 0;
    OnDesktop([&] { held = m_desktop->CallsHeld(); });
    QCOMPARE(held, 1);
}

QTEST_GUILESS_MAIN(DBusIdleTimeTest)
#include "DBusIdleTimeTest.moc"
