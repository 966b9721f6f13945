// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The X server's idle time, asked of an Xvfb of the test's own: it grows, an XTest key resets it,
// and a display without the screen-saver extension, without a server or without DISPLAY offers none.
#include "core/platform/X11IdleTime.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTest>

#include <vector>

namespace {

// Sets DISPLAY (or unsets it, given nothing) for its own life time.
class DisplayVariable {
public:
    explicit DisplayVariable(const QByteArray& display)
        : m_saved(qgetenv("DISPLAY"))
        , m_wasSet(qEnvironmentVariableIsSet("DISPLAY"))
    {
        Set(display, !display.isEmpty());
    }
    ~DisplayVariable() { Set(m_saved, m_wasSet); }

private:
    static void Set(const QByteArray& display, bool set)
    {
        if (set)
            qputenv("DISPLAY", display);
        else
            qunsetenv("DISPLAY");
    }

    QByteArray m_saved;
    bool m_wasSet;
};

} // namespace

class X11IdleTimeTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void idleTimeGrowsAndAKeyResetsIt();
    void displayWithoutTheExtensionOffersNothing();
    void serverThatGoesAwayGivesNothing();
    void factoryOffersItUnderX11Only();
    void noDisplayOffersNothing();

private:
    // Starts an Xvfb on a free display and returns the display's name (":12").
    QByteArray StartServer(const QStringList& arguments = {});
    void PressKey(const QByteArray& display);

    QString m_xvfb;
    std::vector<std::unique_ptr<QProcess>> m_servers;
};

void X11IdleTimeTest::initTestCase()
{
    m_xvfb = QStandardPaths::findExecutable(QStringLiteral("Xvfb"));
    if (m_xvfb.isEmpty())
        QSKIP("Xvfb is not installed");
}

void X11IdleTimeTest::cleanup()
{
    for (const std::unique_ptr<QProcess>& server : m_servers) {
        server->terminate();
        if (!server->waitForFinished(5000))
            server->kill();
    }
    m_servers.clear();
}

QByteArray X11IdleTimeTest::StartServer(const QStringList& arguments)
{
    auto server = std::make_unique<QProcess>();
    // -displayfd: the server picks a free display and writes its number once it accepts clients.
    server->start(m_xvfb,
        QStringList{ QStringLiteral("-displayfd"), QStringLiteral("1"), QStringLiteral("-nolisten"),
            QStringLiteral("tcp"), QStringLiteral("-screen"), QStringLiteral("0"), QStringLiteral("320x240x24") }
            + arguments);
    QProcess* started = server.get();
    m_servers.push_back(std::move(server));
    if (!started->waitForReadyRead(10000))
        return {};
    return ':' + started->readLine().trimmed();
}

void X11IdleTimeTest::PressKey(const QByteArray& display)
{
    const QString xdotool = QStandardPaths::findExecutable(QStringLiteral("xdotool"));
    if (xdotool.isEmpty())
        QSKIP("xdotool is not installed");
    QProcess key;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("DISPLAY"), QString::fromLatin1(display));
    key.setProcessEnvironment(environment);
    key.start(xdotool, { QStringLiteral("key"), QStringLiteral("shift") });
    QVERIFY(key.waitForFinished(10000));
    QCOMPARE(key.exitCode(), 0);
}

void X11IdleTimeTest::idleTimeGrowsAndAKeyResetsIt()
{
    const QByteArray display = StartServer();
    QVERIFY(!display.isEmpty());
    const std::unique_ptr<X11IdleTimeReader> reader = X11IdleTimeReader::Open(display);
    QVERIFY(reader);
    QVERIFY(reader->IdleMs().has_value());
    QVERIFY(*reader->IdleMs() >= 0);
    // Nobody touches this server: its idle time grows from its start, and a key must bring it
    // back below what it had reached.
    QTRY_VERIFY(reader->IdleMs().value_or(0) >= 300);
    const qint64 before = *reader->IdleMs();
    PressKey(display);
    const std::optional<qint64> after = reader->IdleMs();
    QVERIFY(after.has_value());
    QVERIFY2(
        *after < before, qPrintable(QStringLiteral("%1 ms idle after the key, %2 before").arg(*after).arg(before)));
}

void X11IdleTimeTest::displayWithoutTheExtensionOffersNothing()
{
    const QByteArray display = StartServer({ QStringLiteral("-extension"), QStringLiteral("MIT-SCREEN-SAVER") });
    QVERIFY(!display.isEmpty());
    QVERIFY(!X11IdleTimeReader::Open(display));
}

void X11IdleTimeTest::serverThatGoesAwayGivesNothing()
{
    const QByteArray display = StartServer();
    QVERIFY(!display.isEmpty());
    const std::unique_ptr<X11IdleTimeReader> reader = X11IdleTimeReader::Open(display);
    QVERIFY(reader);
    m_servers.back()->kill();
    QVERIFY(m_servers.back()->waitForFinished(5000));
    QVERIFY(!reader->IdleMs());
    QVERIFY(!reader->IdleMs());
    QVERIFY(!X11IdleTimeReader::Open(display));
}

void X11IdleTimeTest::factoryOffersItUnderX11Only()
{
    const QByteArray display = StartServer();
    QVERIFY(!display.isEmpty());
    const DisplayVariable variable(display);
    const QDBusConnection noBus(QStringLiteral("none"));
    const std::unique_ptr<IdleTimeReader> underX11 = FindIdleTimeReader(QStringLiteral("xcb"), noBus);
    // Under Wayland an X display is Xwayland's, which sees only the input of X programs.
    const std::unique_ptr<IdleTimeReader> underWayland = FindIdleTimeReader(QStringLiteral("wayland"), noBus);
    QVERIFY(underX11);
    QCOMPARE(underX11->Name(), QStringLiteral("X11 screen saver"));
    QVERIFY(underX11->IdleMs().has_value());
    QVERIFY(!underWayland);
}

void X11IdleTimeTest::noDisplayOffersNothing()
{
    const DisplayVariable unset({});
    QVERIFY(!X11IdleTimeReader::Open());
    QVERIFY(!FindIdleTimeReader(QStringLiteral("xcb"), QDBusConnection(QStringLiteral("none"))));
}

QTEST_GUILESS_MAIN(X11IdleTimeTest)
#include "X11IdleTimeTest.moc"
