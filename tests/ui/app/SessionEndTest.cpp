// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Ending the program as a logout, a shutdown or a compositor does: a real signal to a real child
// process that is timing a task (SessionEndChild). The running entry must get its end.
#include "VelorinConfig.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"
#include "support/TempAppFolder.h"

#include <QProcess>
#include <QTest>

#include <csignal>

class SessionEndTest : public QObject {
    Q_OBJECT

private slots:
    void signalStopsTheTaskAndQuits_data();
    void signalStopsTheTaskAndQuits();
    void programEndsNormallyOnSignal();
};

void SessionEndTest::signalStopsTheTaskAndQuits_data()
{
    QTest::addColumn<int>("signalNumber");
    QTest::newRow("SIGTERM (logout, systemd)") << int(SIGTERM);
    QTest::newRow("SIGHUP (the terminal or session goes)") << int(SIGHUP);
    QTest::newRow("SIGINT") << int(SIGINT);
    // The X11 session manager's end: a commit request, then a quit that closes the windows. The
    // close must not ask its question (nobody would answer it, and the child would not end).
    QTest::newRow("session manager's quit") << 0;
}

void SessionEndTest::signalStopsTheTaskAndQuits()
{
    QFETCH(int, signalNumber);
    TempAppFolder app;
    QTemporaryDir config;
    QProcess child;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), config.path());
    child.setProcessEnvironment(env);
    child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    child.start(QCoreApplication::applicationDirPath() + QStringLiteral("/SessionEndChild"),
        { app.Path(), signalNumber == 0 ? QStringLiteral("quit") : QStringLiteral("wait") });
    QVERIFY(child.waitForStarted());
    QByteArray said;
    while (!said.contains("timing") && child.waitForReadyRead(30000))
        said += child.readAllStandardOutput();
    said += child.readAllStandardOutput();
    QVERIFY(said.contains("timing"));

    if (signalNumber != 0) {
        QCOMPARE(child.state(), QProcess::Running);
        ::kill(pid_t(child.processId()), signalNumber);
    }
    const bool ended = child.waitForFinished(10000);
    if (!ended)
        child.kill();
    QVERIFY(ended);
    QCOMPARE(child.exitStatus(), QProcess::NormalExit);
    QCOMPARE(child.exitCode(), 0);

    TVelorinDataBase store(UniqueConnectionName());
    store.Session().OpenSession(app.Path());
    const QVector<TaskLogRow> entries = store.TaskLogsStartingFrom(At(2026, 11, 24));
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].start, At(2026, 11, 24, 9, 0));
    QCOMPARE(entries[0].end, At(2026, 11, 24, 9, 1, 30, 500));
}

// The program itself, started as its launcher does, idle, in an app folder of its own.
void SessionEndTest::programEndsNormallyOnSignal()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(QStringLiteral("Velorin"));
    QVERIFY(QFile::copy(qEnvironmentVariable("VELORIN_APP_DIR") + QStringLiteral("/Velorin"), program));
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    QProcess velorin;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("VELORIN_LOCK_DIR"), folder.path());
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), folder.filePath(QStringLiteral("config")));
    velorin.setProcessEnvironment(env);
    velorin.start(program, { QStringLiteral(VELORIN_LAUNCH_WORD) });
    // The autostart entry is written at the first show, in the event loop, after the wiring is made.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(folder.filePath(QStringLiteral("config/autostart/VelorinMain.desktop"))), 30000);

    ::kill(pid_t(velorin.processId()), SIGTERM);
    QVERIFY(velorin.waitForFinished(30000));
    QCOMPARE(velorin.exitStatus(), QProcess::NormalExit);
    QCOMPARE(velorin.exitCode(), 0);
}

QTEST_GUILESS_MAIN(SessionEndTest)
#include "SessionEndTest.moc"
