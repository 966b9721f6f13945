// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The desktop's screen saver, heard from a stand-in (python3-dbusmock) on a bus of the test's own,
// at the path GNOME uses and at the one KDE adds: its state read at the start, each change told
// once, and nothing at all without the service.
#include "core/platform/ScreenSaverWatch.h"
#include "support/PrivateBus.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

namespace {

const QString kScreenSaver = QStringLiteral("org.freedesktop.ScreenSaver");

} // namespace

class ScreenSaverWatchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void activeIsToldOncePerChange_data();
    void activeIsToldOncePerChange();
    void nothingWithoutTheService();

private:
    void Ok(const QDBusMessage& reply);
    void Emit(const QString& path, bool active);

    PrivateBus m_bus;
};

void ScreenSaverWatchTest::initTestCase()
{
    const QString missing = m_bus.Start();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
}

void ScreenSaverWatchTest::cleanup()
{
    QDBusConnection::disconnectFromBus(QStringLiteral("program"));
    m_bus.StopMocks();
}

void ScreenSaverWatchTest::Ok(const QDBusMessage& reply)
{
    QVERIFY2(reply.type() == QDBusMessage::ReplyMessage, qPrintable(reply.errorMessage()));
}

void ScreenSaverWatchTest::Emit(const QString& path, bool active)
{
    Ok(m_bus.Emit(kScreenSaver, path, kScreenSaver, QStringLiteral("ActiveChanged"), QStringLiteral("b"), { active }));
}

void ScreenSaverWatchTest::activeIsToldOncePerChange_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("activeAtStart");

    QTest::newRow("GNOME's path, inactive") << QStringLiteral("/org/freedesktop/ScreenSaver") << false;
    QTest::newRow("GNOME's path, active at the start") << QStringLiteral("/org/freedesktop/ScreenSaver") << true;
    QTest::newRow("KDE's short path, inactive") << QStringLiteral("/ScreenSaver") << false;
    QTest::newRow("KDE's short path, active at the start") << QStringLiteral("/ScreenSaver") << true;
}

// Signals from one sender arrive in order: a repeat that wrongly told a change shows as the first
// value the spy holds at the next wait.
void ScreenSaverWatchTest::activeIsToldOncePerChange()
{
    QFETCH(QString, path);
    QFETCH(bool, activeAtStart);
    QVERIFY(m_bus.StartMock(kScreenSaver, { kScreenSaver, path, kScreenSaver }));
    Ok(m_bus.Call(kScreenSaver, path, QStringLiteral("org.freedesktop.DBus.Mock"), QStringLiteral("AddMethod"),
        { kScreenSaver, QStringLiteral("GetActive"), QString(), QStringLiteral("b"),
            QStringLiteral("ret = %1").arg(activeAtStart ? QStringLiteral("True") : QStringLiteral("False")) }));

    ScreenSaverWatch watch(m_bus.Connect(QStringLiteral("program")));
    QCOMPARE(watch.Active(), activeAtStart);
    QSignalSpy changed(&watch, &ScreenSaverWatch::ActiveChanged);

    Emit(path, activeAtStart);
    Emit(path, !activeAtStart);
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ !activeAtStart });
    QCOMPARE(watch.Active(), !activeAtStart);

    Emit(path, !activeAtStart);
    Emit(path, activeAtStart);
    QVERIFY(changed.wait());
    QCOMPARE(changed.takeFirst(), QVariantList{ activeAtStart });
}

void ScreenSaverWatchTest::nothingWithoutTheService()
{
    const QDBusConnection unreachable
        = QDBusConnection::connectToBus(QStringLiteral("unix:path=/nonexistent/bus"), QStringLiteral("unreachable"));
    QVERIFY(!unreachable.isConnected());
    for (const QDBusConnection& bus : { unreachable, m_bus.Connect(QStringLiteral("program")) }) {
        ScreenSaverWatch watch(bus);
        QVERIFY(!watch.Active());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("unreachable"));
}

QTEST_GUILESS_MAIN(ScreenSaverWatchTest)

#include "ScreenSaverWatchTest.moc"
