// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// start, stop, toggle and the bare command against a stand-in of the window program's interface
// on a bus of the test's own (velorin_standin.py).
#include "LauncherRun.h"
#include "VelorinConfig.h"
#include "support/PrivateBus.h"
#include "support/TempAppFolder.h"

#include <QDBusArgument>
#include <QDBusVariant>
#include <QFile>
#include <QTest>

#include <csignal>

using namespace Qt::StringLiterals;

namespace {

const QString kName = QStringLiteral(VELORIN_DESKTOP_ID);
// Turns "example.velorin.Velorin" into "/example/velorin/Velorin". replace() changes its string in
// place, hence the copy of the constant; kName must stay above, as it is initialised first.
const QString kPath = u"/"_s + QString(kName).replace(u'.', u'/');

// The path of the dbusmock template comes from the environment, so the test has to be started with
// VELORIN_STANDIN set.
QString StandIn()
{
    return qEnvironmentVariable("VELORIN_STANDIN");
}

// A window program that starts the stand-in in its place, after noting its arguments.
void WriteStandInProgram(const TempAppFolder& app, const QByteArray& body)
{
    // The script writes its arguments one to a line into "started-with" beside itself, then runs
    // the body. Tests take the mere existence of that file as proof that the program was started.
    app.Write(u"Velorin"_s, "#!/bin/sh\nprintf '%s\\n' \"$@\" > \"$(dirname \"$0\")/started-with\"\n" + body);
    // The owner's right to execute is added to the rights the file has, so that the launcher can
    // run the script.
    QFile::setPermissions(app.File(u"Velorin"_s), QFile::permissions(app.File(u"Velorin"_s)) | QFileDevice::ExeOwner);
}

} // namespace

class CommandControlTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void callsTheRunningProgram_data();
    void callsTheRunningProgram();
    void bareCommandShowsTheRunningWindow();
    void stopWithoutProgramIsNotTiming();
    void startStartsTheWindowProgramFirst();
    void windowProgramThatEndsIsReported();
    void noSessionBus_data();
    void noSessionBus();

private:
    QProcessEnvironment OnBus() const;
    // The methods the stand-in was called with, as "Start(Writing|Work)".
    QStringList Calls();

    PrivateBus m_bus;
    qint64 m_standInPid = 0;
};

void CommandControlTest::initTestCase()
{
    QCOMPARE(kName, u"example.velorin.Velorin"_s); // the stand-in's name
    const QString why = m_bus.Start();
    // Skipping in initTestCase skips the test functions as well, for a machine that can't run a
    // private bus.
    if (!why.isEmpty())
        QSKIP(qPrintable(why));
}

// Runs after each test function and each data row, so that the bus name is free again for the next
// one.
void CommandControlTest::cleanup()
{
    m_bus.StopMocks();
    // The check for a positive number matters: kill() with 0 would signal this test's own process
    // group.
    if (m_standInPid > 0)
        ::kill(pid_t(m_standInPid), SIGTERM);
    m_standInPid = 0;
}

QProcessEnvironment CommandControlTest::OnBus() const
{
    QProcessEnvironment environment;
    environment.insert(u"DBUS_SESSION_BUS_ADDRESS"_s, m_bus.Address());
    return environment;
}

QStringList CommandControlTest::Calls()
{
    // python-dbusmock keeps a log of the calls it received and hands it out through this interface
    // as an array of time, method name and arguments.
    const QDBusMessage reply = m_bus.Call(kName, kPath, u"org.freedesktop.DBus.Mock"_s, u"GetCalls"_s);
    QStringList calls;
    // A failed request comes back as the only entry, so the comparison in the test prints the bus
    // error.
    if (reply.type() != QDBusMessage::ReplyMessage)
        return { reply.errorMessage() };
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        quint64 time = 0;
        QString method;
        QVariantList arguments;
        list.beginStructure();
        list >> time >> method >> arguments;
        list.endStructure();
        QStringList texts;
        // The arguments arrive as D-Bus variants; one still wrapped in a QDBusVariant would turn
        // into an empty text, so it is opened first.
        for (const QVariant& argument : arguments)
            texts << (argument.metaType() == QMetaType::fromType<QDBusVariant>()
                    ? argument.value<QDBusVariant>().variant().toString()
                    : argument.toString());
        // For example "Start(Writing|)" when the project was sent empty, and "Stop()" for a method
        // without arguments.
        calls << method + u'(' + texts.join(u'|') + u')';
    }
    list.endArray();
    return calls;
}

void CommandControlTest::callsTheRunningProgram_data()
{
    QTest::addColumn<QString>("parameters");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    QTest::addColumn<QStringList>("calls");
    // The project is sent empty, yet the output names Work: the launcher prints what the program
    // answered, not what was typed.
    QTest::newRow("start") << u"{}"_s << QStringList{ u"start"_s, u"Writing"_s } << 0 << u"timing Writing (Work)\n"_s
                           << QString() << QStringList{ u"Start(Writing|)"_s };
    // The bare "--" ends the options, so "-x" is taken as the task's name.
    QTest::newRow("start in a project, a name like an option")
        << u"{}"_s << QStringList{ u"start"_s, u"--project=Home"_s, u"--"_s, u"-x"_s } << 0 << u"timing -x (Home)\n"_s
        << QString() << QStringList{ u"Start(-x|Home)"_s };
    // Nothing to stop is no failure: the exit code is 0 and the text goes to standard output.
    QTest::newRow("stop while nothing is timed")
        << u"{}"_s << QStringList{ u"stop"_s } << 0 << u"not timing\n"_s << QString() << QStringList{ u"Stop()"_s };
    QTest::newRow("toggle starts the last task")
        << u"{}"_s << QStringList{ u"toggle"_s } << 0 << u"timing Writing (Work)\n"_s << QString()
        << QStringList{ u"Toggle()"_s };
    // The list of names goes to the error output without the "velorin: " prefix, unlike the
    // failures further down.
    QTest::newRow("no such task: the closest names, as sent")
        << u"{}"_s << QStringList{ u"start"_s, u"missing"_s } << 1 << QString()
        << u"No task is named \"missing\". The closest:\nWork / Writing\nHome / Garden\n"_s
        << QStringList{ u"Start(missing|)"_s };
    QTest::newRow("several match: listed")
        << u"{}"_s << QStringList{ u"start"_s, u"double"_s } << 1 << QString()
        << u"Several tasks match \"double\":\nWork / Double\nHome / Double\n"_s << QStringList{ u"Start(double|)"_s };
    QTest::newRow("store failed") << u"{}"_s << QStringList{ u"start"_s, u"fails"_s } << 1 << QString()
                                  << u"velorin: The database is full.\n"_s << QStringList{ u"Start(fails|)"_s };
    QTest::newRow("toggle with nothing ever timed")
        << u"{\"last\": \"\"}"_s << QStringList{ u"toggle"_s } << 1 << QString()
        << u"velorin: Nothing has been timed yet.\n"_s << QStringList{ u"Toggle()"_s };
}

void CommandControlTest::callsTheRunningProgram()
{
    QFETCH(QString, parameters);
    QFETCH(QStringList, arguments);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    QFETCH(QStringList, calls);
    QVERIFY(m_bus.StartMock(kName, { u"--template"_s, StandIn(), u"--parameters"_s, parameters }));
    TempAppFolder app;
    const LauncherResult result = RunLauncher(CopyLauncherInto(app.Path()), arguments, OnBus());
    // The error text is compared first, so a row that fails shows the launcher's message before a
    // bare exit code.
    QCOMPARE(result.err, err);
    QCOMPARE(result.out, out);
    QCOMPARE(result.exitCode, exitCode);
    QCOMPARE(Calls(), calls);
}

void CommandControlTest::bareCommandShowsTheRunningWindow()
{
    QVERIFY(m_bus.StartMock(kName, { u"--template"_s, StandIn() }));
    TempAppFolder app;
    // Starting this program would show twice: in the exit code 5 and in the "started-with" file.
    WriteStandInProgram(app, "exit 5\n");
    const LauncherResult result = RunLauncher(CopyLauncherInto(app.Path()), {}, OnBus());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(Calls(), QStringList{ u"Show()"_s });
    QVERIFY(!QFile::exists(app.File(u"started-with"_s)));
}

void CommandControlTest::stopWithoutProgramIsNotTiming()
{
    TempAppFolder app;
    WriteStandInProgram(app, "exit 0\n");
    // Nobody owns the name on the bus. The launcher may conclude that nothing is timed, without
    // starting the program to ask it.
    const LauncherResult result = RunLauncher(CopyLauncherInto(app.Path()), { u"stop"_s }, OnBus());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, u"not timing\n"_s);
    QVERIFY(!QFile::exists(app.File(u"started-with"_s)));
}

void CommandControlTest::startStartsTheWindowProgramFirst()
{
    TempAppFolder app;
    // The shell notes its own process id and then uses exec, which keeps that id, so the file
    // names the Python process that goes on to serve the bus.
    WriteStandInProgram(app,
        "echo $$ > \"$(dirname \"$0\")/stand-in.pid\"\nexec /usr/bin/python3 -m dbusmock --template '"
            + StandIn().toUtf8() + "'\n");
    const LauncherResult result = RunLauncher(CopyLauncherInto(app.Path()), { u"start"_s, u"Garden"_s }, OnBus());
    // The id is read before the first comparison: a failing QCOMPARE leaves the test at once, and
    // cleanup() would then have nothing to end.
    QFile pid(app.File(u"stand-in.pid"_s));
    if (pid.open(QIODevice::ReadOnly))
        m_standInPid = pid.readAll().trimmed().toLongLong();
    QCOMPARE(result.err, QString());
    QCOMPARE(result.out, u"timing Garden (Work)\n"_s);
    QCOMPARE(result.exitCode, 0);
    QFile startedWith(app.File(u"started-with"_s));
    QVERIFY(startedWith.open(QIODevice::ReadOnly));
    // VELORIN_LAUNCH_WORD is a string literal joined to the text after it: two arguments, one to a
    // line, as the script wrote them.
    QCOMPARE(startedWith.readAll(), QByteArray(VELORIN_LAUNCH_WORD "\n--background\n"));
    // The command was sent once, after the program had come up on the bus.
    QCOMPARE(Calls(), QStringList{ u"Start(Garden|)"_s });
}

void CommandControlTest::windowProgramThatEndsIsReported()
{
    TempAppFolder app;
    // The program ends without taking its name on the bus; its status 3 has to reappear in the
    // message.
    WriteStandInProgram(app, "exit 3\n");
    const LauncherResult result = RunLauncher(CopyLauncherInto(app.Path()), { u"toggle"_s }, OnBus());
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err, u"velorin: the window program ended (exit status 3) before it could take commands\n"_s);
}

void CommandControlTest::noSessionBus_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("start") << QStringList{ u"start"_s, u"Writing"_s };
    QTest::newRow("stop") << QStringList{ u"stop"_s };
    QTest::newRow("toggle") << QStringList{ u"toggle"_s };
}

void CommandControlTest::noSessionBus()
{
    QFETCH(QStringList, arguments);
    TempAppFolder app;
    WriteStandInProgram(app, "exit 0\n");
    QProcessEnvironment environment;
    environment.insert(u"XDG_RUNTIME_DIR"_s, app.Path()); // no bus socket there
    const LauncherResult result = RunLauncher(CopyLauncherInto(app.Path()), arguments, environment);
    // Even stop fails here, while with a bus but no program it succeeds: without a bus the
    // launcher can't tell whether something is being timed.
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.err,
        u"velorin: no session bus runs: DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus is missing\n"_s);
    QVERIFY(!QFile::exists(app.File(u"started-with"_s)));
}

QTEST_GUILESS_MAIN(CommandControlTest)
#include "CommandControlTest.moc"
