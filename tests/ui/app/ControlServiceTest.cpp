// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The control service called as another program calls it: over a private session bus, from a
// connection of the test's own, with the answers, the signals, the store's rows and the window
// checked.
#include "ui/app/ControlService.h"

#include "VelorinConfig.h"
#include "support/PrivateBus.h"
#include "support/StoreFaults.h"
#include "support/TimingWindow.h"
#include "ui/app/BackgroundStart.h"
#include "ui/app/TDM.h"
#include "ui/tasks/uTaskList.h"

#include <QAction>
#include <QDBusConnectionInterface>
#include <QDBusPendingCall>
#include <QDBusPendingReply>
#include <QDeadlineTimer>
#include <QMenu>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <atomic>
#include <chrono>
#include <thread>

using namespace Qt::StringLiterals;

namespace {

constexpr qint64 kMinute = 60'000;
// Rows and tests name just the last part of an error; this is put in front for the comparison.
const QString kError = u"example.velorin.Velorin.Error."_s;

// The service's signals as heard on the bus, one line each.
class SignalLog : public QObject {
    Q_OBJECT
public:
    // Kept in order of arrival, so a test can check the sequence as well as the texts.
    QStringList lines;
public slots:
    // QtDBus delivers a signal only to a slot whose parameters fit it: here two strings and a
    // 64-bit integer. The signal sends the task first; the line puts the project first.
    void OnStarted(const QString& task, const QString& project, qint64 startMs)
    {
        lines << u"Started %1 / %2 at %3"_s.arg(project, task).arg(startMs);
    }
    void OnStopped(const QString& task, const QString& project, qint64 startMs, qint64 endMs)
    {
        lines << u"Stopped %1 / %2 %3..%4"_s.arg(project, task).arg(startMs).arg(endMs);
    }
};

// When the error box shows, waits (without running the window's loop) for the caller in another
// thread to have its answer: a box opened before the answer was sent holds it back until closed.
class AnswerBeforeBox : public QObject {
public:
    // Set by the calling thread and polled by the window's thread, hence atomic.
    std::atomic<bool> answered = false;
    bool answeredFirst = false;

protected:
    // Installed on the application, so it sees the box's Show event before the box does and can
    // hold the window's thread at that point.
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Show && watched->objectName() == u"errorBox"_s) {
            // The limit turns an answer that is held back into a failed check instead of a test
            // that hangs.
            const QDeadlineTimer deadline(10'000);
            // Sleeping is deliberate. Processing events here could let a late answer go out after
            // all, and the test would pass with the wrong order.
            while (!answered && !deadline.hasExpired())
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            answeredFirst = answered;
        }
        // The event is only watched, so the box still shows and can be clicked away.
        return false;
    }
};

// Gives the second project a "Write" as well, so that name without a project fits two tasks.
void WriteInAlphaAndBeta(TVelorinDataBase& dataBase)
{
    TimingWindow::TwoProjects(dataBase);
    dataBase.InsertTaskList(u"Write"_s, 2);
}

// A main window with its tray module and the service, offered on the bus.
struct Controlled {
    // The members are built in the order of their declaration: the window first, then the tray
    // module and the service that work on it. The tray module is told that a tray exists.
    explicit Controlled(PrivateBus& bus, const TimingWindow::Seed& seed = TimingWindow::TwoProjects)
        : w(At(2026, 12, 17, 9, 0, 0), seed)
        , DM(w.Main(), [] { return true; })
        , service(w.Main(), DM)
        , client(bus.Connect(u"control-client"_s))
    {
        // The result is kept instead of checked, because one test needs publishing to fail.
        published = service.Publish(bus.Connect(u"control-service"_s));
        // Listening on the client's connection makes the signals travel over the bus as they would
        // to another program. QByteArray compares the text of the name, where two plain char
        // pointers would compare addresses.
        for (const char* name : { "Started", "Stopped" })
            client.connect(ControlService::ServiceName(), ControlService::ObjectPath(), ControlService::ServiceName(),
                QLatin1String(name), &heard,
                name == QByteArray("Started") ? SLOT(OnStarted(QString, QString, qint64))
                                              : SLOT(OnStopped(QString, QString, qint64, qint64)));
    }
    // Calls the method as another program does, with this thread's loop running, as the window's.
    QDBusMessage Call(const QString& method, const QVariantList& arguments = {})
    {
        // The interface carries the same name as the service, so that name is given twice.
        QDBusMessage call = QDBusMessage::createMethodCall(
            ControlService::ServiceName(), ControlService::ObjectPath(), ControlService::ServiceName(), method);
        call.setArguments(arguments);
        // The service lives in this same thread, so a blocking call would wait for an answer that
        // could not be produced. The call is sent, and the loop below runs the service.
        QDBusPendingCall pending = client.asyncCall(call);
        const QDeadlineTimer deadline(20'000);
        while (!pending.isFinished() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        // If the deadline passed first, Qt returns a message of the invalid type here, and the
        // caller's comparison fails.
        return pending.reply();
    }
    // An empty project means that the task is looked for in all projects.
    QDBusMessage Start(const QString& task, const QString& project = QString())
    {
        return Call(u"Start"_s, { task, project });
    }
    // Only builds the message and touches no member, so the test with a second thread can use it
    // there without Call(), which runs this thread's loop.
    static QDBusMessage StartCall(const QString& task)
    {
        QDBusMessage call = QDBusMessage::createMethodCall(
            ControlService::ServiceName(), ControlService::ObjectPath(), ControlService::ServiceName(), u"Start"_s);
        call.setArguments({ task, QString() });
        return call;
    }
    // Milliseconds since the epoch, the form in which the signals and Status carry times.
    qint64 Now() const { return w.clock.Now().toMSecsSinceEpoch(); }

    TimingWindow w;
    TDM DM;
    ControlService service;
    QDBusConnection client;
    SignalLog heard;
    bool published = false;
};

// An error's name and text go to the log first, since the comparison that then fails would not
// show which error it was.
QVariantList Reply(const QDBusMessage& message)
{
    if (message.type() != QDBusMessage::ReplyMessage)
        qWarning() << message.errorName() << message.errorMessage();
    return message.arguments();
}

} // namespace

class ControlServiceTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void startFindsTheTask_data();
    void startFindsTheTask();
    void startRefuses_data();
    void startRefuses();
    void switchAndStop();
    void toggleStartsTheLastTaskTimedOrStops();
    void toggleWithNothingEverTimed();
    void status();
    void storeFailureIsAnsweredAndShown();
    void showBringsTheWindowBackFromTheTray();
    void nameHeldByAnotherIsNotTaken();
    void backgroundStart_data();
    void backgroundStart();
    void backgroundProgramAnswersOnceStarted();

private:
    PrivateBus m_bus;
    QTemporaryDir m_config;
};

void ControlServiceTest::initTestCase()
{
    // An empty text means the bus is running; otherwise it says what is missing. Skipping in
    // initTestCase() skips the whole class.
    const QString missing = m_bus.Start();
    if (!missing.isEmpty())
        QSKIP(qPrintable(missing));
    // Set before any window or program starts, so that code asking for the session bus gets the
    // private one. The program started in the last test inherits both variables.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus.Address().toUtf8());
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ControlServiceTest::startFindsTheTask_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("started");
    QTest::addColumn<QString>("startedProject");
    QTest::addColumn<int>("taskCode");
    QTest::newRow("exact name") << u"Read"_s << QString() << u"Read"_s << u"Alpha"_s << 2;
    // Letter case does not matter in the question, but the answer gives the names as they are
    // stored.
    QTest::newRow("other case") << u"sHIP"_s << QString() << u"Ship"_s << u"Beta"_s << 3;
    QTest::newRow("with its project") << u"write"_s << u"alpha"_s << u"Write"_s << u"Alpha"_s << 1;
}

void ControlServiceTest::startFindsTheTask()
{
    QFETCH(QString, task);
    QFETCH(QString, project);
    QFETCH(QString, started);
    QFETCH(QString, startedProject);
    QFETCH(int, taskCode);
    Controlled c(m_bus);
    QVERIFY(c.published);
    QCOMPARE(Reply(c.Start(task, project)), (QVariantList{ started, startedProject }));
    QCOMPARE(c.w.Timing().RunningTask().TaskCode, taskCode);
    QCOMPARE(c.w.HeaderTask(), started);
    // The row is in the store as soon as timing starts, not only when it stops.
    const QVector<TaskLogRow> entries = c.w.Entries();
    QCOMPARE(entries.size(), 1);
    QCOMPARE(entries[0].taskCode, taskCode);
    // A signal may arrive after the method's answer, so it is waited for. The fake clock has not
    // moved, so Now() is still the start time.
    QTRY_COMPARE(c.heard.lines, QStringList{ u"Started %1 / %2 at %3"_s.arg(startedProject, started).arg(c.Now()) });
}

void ControlServiceTest::startRefuses_data()
{
    QTest::addColumn<QString>("task");
    QTest::addColumn<QString>("project");
    QTest::addColumn<QString>("error");
    QTest::addColumn<QString>("message");
    // Each match is listed with its project, which is what the caller needs in order to ask again
    // without ambiguity.
    QTest::newRow("two projects have it") << u"write"_s << QString() << u"Ambiguous"_s
                                          << u"Several tasks match \"write\":\nAlpha / Write\nBeta / Write"_s;
    QTest::newRow("typo: the closest names") << u"Raed"_s << QString() << u"NoSuchTask"_s
                                             << u"No task is named \"Raed\".\nThe closest names:\nAlpha / Read\n"_s;
    // "Ship" exists, but in Beta. A project that is given limits the search, with no falling back
    // to other projects.
    QTest::newRow("not in that project")
        << u"Ship"_s << u"Alpha"_s << u"NoSuchTask"_s
        << u"No task named \"Ship\" is in a project named \"Alpha\".\nThe closest names:\n"_s;
}

// Refusals write nothing and open no box; the message begins as given (the closest names after
// the first are the matcher's own business).
void ControlServiceTest::startRefuses()
{
    QFETCH(QString, task);
    QFETCH(QString, project);
    QFETCH(QString, error);
    QFETCH(QString, message);
    // With nothing expected, the watcher fails the test on any box that opens.
    ModalWatcher boxes;
    Controlled c(m_bus, WriteInAlphaAndBeta);
    const QDBusMessage reply = c.Start(task, project);
    QCOMPARE(reply.errorName(), kError + error);
    // Only the beginning is compared, because further close names may follow the first.
    QVERIFY2(reply.errorMessage().startsWith(message), qPrintable(reply.errorMessage()));
    QVERIFY(!c.w.Timing().TimerRunning());
    QVERIFY(c.w.Entries().isEmpty());
}

void ControlServiceTest::switchAndStop()
{
    Controlled c(m_bus);
    const qint64 start = c.Now();
    c.Start(u"Read"_s);
    c.w.clock.Advance(10 * kMinute);
    // Starting while another task is timed is a switch: the first entry ends at the same instant
    // the second begins, here 9:10.
    QCOMPARE(Reply(c.Start(u"Ship"_s)), (QVariantList{ u"Ship"_s, u"Beta"_s }));
    const qint64 switched = c.Now();
    QCOMPARE(c.w.Timing().RunningTask().TaskCode, 3);
    c.w.clock.Advance(5 * kMinute);
    // The answer tells whether anything was stopped. The second call finds nothing running,
    // answers false and sends no signal, which is why four lines are expected below and not five.
    QCOMPARE(Reply(c.Call(u"Stop"_s)), QVariantList{ true });
    QCOMPARE(Reply(c.Call(u"Stop"_s)), QVariantList{ false });

    const QVector<TaskLogRow> entries = c.w.Entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].end.toMSecsSinceEpoch(), switched);
    QCOMPARE(entries[1].end.toMSecsSinceEpoch(), switched + 5 * kMinute);
    QTRY_COMPARE(c.heard.lines.size(), 4);
    QCOMPARE(c.heard.lines,
        (QStringList{ u"Started Alpha / Read at %1"_s.arg(start),
            u"Stopped Alpha / Read %1..%2"_s.arg(start).arg(switched), u"Started Beta / Ship at %1"_s.arg(switched),
            u"Stopped Beta / Ship %1..%2"_s.arg(switched).arg(switched + 5 * kMinute) }));
}

void ControlServiceTest::toggleStartsTheLastTaskTimedOrStops()
{
    Controlled c(m_bus);
    // These runs are started by clicks in the window, so Toggle has to know about tasks that never
    // went through the service.
    c.w.ClickStart(u"Read"_s);
    c.w.clock.Advance(kMinute);
    c.w.ClickStart(u"Ship"_s);
    c.w.clock.Advance(kMinute);
    c.w.ClickStop(u"Ship"_s);
    // Added by hand later, but starting earlier: the last task timed is still the one that
    // started last.
    c.w.dataBase.InsertTaskLog(1, 1, At(2026, 12, 17, 8, 0, 0), At(2026, 12, 17, 8, 30, 0));

    QCOMPARE(Reply(c.Call(u"Toggle"_s)), (QVariantList{ true, u"Ship"_s, u"Beta"_s }));
    QCOMPARE(c.w.Timing().RunningTask().TaskCode, 3);
    // The answer keeps its three values when it stops a task, with both names empty.
    QCOMPARE(Reply(c.Call(u"Toggle"_s)), (QVariantList{ false, QString(), QString() }));
    QVERIFY(!c.w.Timing().TimerRunning());
    // Read, Ship, the row added by hand, and the run that Toggle started.
    QCOMPARE(c.w.Entries().size(), 4);
}

void ControlServiceTest::toggleWithNothingEverTimed()
{
    Controlled c(m_bus);
    const QDBusMessage reply = c.Call(u"Toggle"_s);
    QCOMPARE(reply.errorName(), kError + u"NoLastTask"_s);
    QCOMPARE(reply.errorMessage(), u"No task has been timed yet: there is no last task to start."_s);
    QVERIFY(!c.w.Timing().TimerRunning());
}

void ControlServiceTest::status()
{
    Controlled c(m_bus);
    // With nothing timed the answer still has its five values, only empty or zero.
    QCOMPARE(Reply(c.Call(u"Status"_s)), (QVariantList{ false, QString(), QString(), qint64(0), qint64(0) }));
    const qint64 start = c.Now();
    c.w.ClickStart(u"Write"_s);
    // Only the clock moves, with no tick, so the 90 seconds must be worked out when Status is
    // called.
    c.w.clock.Advance(90'000);
    QCOMPARE(Reply(c.Call(u"Status"_s)), (QVariantList{ true, u"Write"_s, u"Alpha"_s, start, qint64(90'000) }));
}

// The window's own box reports the failure too, after the answer; the task stays as a click's
// failure leaves it: nothing timed after a failed start, the first task after a failed switch or
// stop.
void ControlServiceTest::storeFailureIsAnsweredAndShown()
{
    Controlled c(m_bus);
    {
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
        // Lasts until the end of this block; the Start after it has to succeed again.
        StoreFault fault(c.w.dataBase, StoreFault::Kind::ReadOnly);
        AnswerBeforeBox order;
        qApp->installEventFilter(&order);
        QDBusMessage reply;
        // The caller needs its own thread: the filter holds this one while the box shows, and only
        // a separate thread can receive the answer in that time.
        std::thread caller([&] {
            reply = c.client.call(c.StartCall(u"Read"_s), QDBus::Block, 20'000);
            order.answered = true;
        });
        // Waiting here runs the loop in which the service takes the call and the box is clicked.
        QTRY_COMPARE_WITH_TIMEOUT(boxes.Handled(), 1, 20'000);
        // The thread writes `reply`, so it must have ended before the checks read it.
        caller.join();
        QVERIFY2(order.answeredFirst, "the box held the answer back");
        QCOMPARE(reply.errorName(), kError + u"Failed"_s);
        QVERIFY2(reply.errorMessage().contains(fault.MessagePart()), qPrintable(reply.errorMessage()));
        QCOMPARE(boxes.Seen().first().text, reply.errorMessage());
        QVERIFY(!c.w.Timing().TimerRunning());
    }
    // With the store writable again, two values in the answer mean success, and Read is now the
    // task being timed.
    QCOMPARE(Reply(c.Start(u"Read"_s)).size(), 2);
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    StoreFault fault(c.w.dataBase, StoreFault::Kind::Trigger);
    QCOMPARE(c.Start(u"Ship"_s).errorName(), kError + u"Failed"_s);
    // Read is running, so this Toggle tries to stop it and fails at the store, as the switch to
    // Ship did before it.
    QCOMPARE(c.Call(u"Toggle"_s).errorName(), kError + u"Failed"_s);
    QTRY_COMPARE(boxes.Handled(), 2);
    QVERIFY(c.w.Timing().TimerRunning());
    // Task 2 is Read, still timed after both failures.
    QCOMPARE(c.w.Timing().RunningTask().TaskCode, 2);
}

void ControlServiceTest::showBringsTheWindowBackFromTheTray()
{
    Controlled c(m_bus);
    c.w.Main().showMinimized();
    // The window is hidden some time after it is minimised, so this waits.
    QTRY_VERIFY(!c.w.Main().isVisible());
    QVERIFY(Reply(c.Call(u"Show"_s)).isEmpty());
    QVERIFY(c.w.Main().isVisible());
    QVERIFY(!c.w.Main().isMinimized());
    QVERIFY(!c.DM.TrayIcon->isVisible());
}

void ControlServiceTest::nameHeldByAnotherIsNotTaken()
{
    QDBusConnection other = m_bus.Connect(u"another-program"_s);
    // The name is taken first by a different connection on the same bus.
    QVERIFY(other.registerService(ControlService::ServiceName()));
    {
        // In its own block, so the service is gone before the name is given back.
        Controlled c(m_bus);
        QVERIFY(!c.published);
    }
    // The bus serves the whole class; later tests need the name to be free.
    other.unregisterService(ControlService::ServiceName());
}

void ControlServiceTest::backgroundStart_data()
{
    QTest::addColumn<bool>("tray");
    QTest::newRow("to the tray") << true;
    QTest::newRow("no tray: minimised") << false;
}

// The first show's work is done (the panels, and the tray menu's tasks), but the window does not
// come up, and no balloon greets it.
void ControlServiceTest::backgroundStart()
{
    QFETCH(bool, tray);
    // Put together by hand, because ShowAtStart() itself is under test. The projects are stored
    // only after the main window is built, so the panels and the tray menu must read them at the
    // start.
    FakeClock clock(At(2026, 12, 17, 9, 0, 0));
    TempAppFolder app;
    TVelorinDataBase dataBase;
    TfrmMain frmMain(dataBase, app.Path());
    TimingWindow::TwoProjects(dataBase);
    TDM DM(frmMain, [tray] { return tray; });
    ShowAtStart(frmMain, DM, true);
    QVERIFY(frmMain.TaskListPanel());
    QCoreApplication::processEvents();
    // Without a tray the window counts as visible while minimised, so it can be reached from the
    // taskbar; with one it is hidden and the icon stands for it.
    QCOMPARE(frmMain.isVisible(), !tray);
    QVERIFY(frmMain.isMinimized());
    QCOMPARE(DM.TrayIcon->isVisible(), tray);
    QVERIFY(!DM.BalloonWaitTimer.isActive());
    if (tray) {
        QStringList items;
        for (const QAction* item : DM.TrayPopupMenu->actions())
            items << item->text();
        QVERIFY2(items.contains(u"Write"_s), qPrintable(items.join(u',')));
    }
}

// The real program, started in the background as the command starts it, takes the name once it
// runs and answers there.
void ControlServiceTest::backgroundProgramAnswersOnceStarted()
{
    QTemporaryDir folder;
    const QString program = folder.filePath(u"Velorin"_s);
    QVERIFY(QFile::copy(qEnvironmentVariable("VELORIN_APP_DIR") + u"/Velorin"_s, program));
    // Adds the owner's right to execute to whatever rights the copy came with.
    QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    QProcess velorin;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"VELORIN_LOCK_DIR"_s, folder.path());
    velorin.setProcessEnvironment(environment);
    velorin.start(program, { QStringLiteral(VELORIN_LAUNCH_WORD), u"--background"_s });
    // A failing check returns at once, so the guard ends the program on every way out. It also
    // waits, so that the process is not still running when its QProcess is destroyed.
    auto end = qScopeGuard([&velorin] {
        velorin.kill();
        velorin.waitForFinished();
    });
    QDBusConnection client = m_bus.Connect(u"command"_s);
    // The registered name is the sign that the program is ready; a call sent earlier would find
    // nobody to answer.
    QTRY_VERIFY_WITH_TIMEOUT(client.interface()->isServiceRegistered(ControlService::ServiceName()), 30'000);
    QDBusMessage call = QDBusMessage::createMethodCall(
        ControlService::ServiceName(), ControlService::ObjectPath(), ControlService::ServiceName(), u"Start"_s);
    call.setArguments({ u"Write"_s, QString() });
    // A blocking call works here because the service runs in another process.
    const QDBusMessage reply = client.call(call, QDBus::Block, 25'000);
    // The refusal comes from the search for the task, so the call got through to a working
    // service. No closest names follow, as there is no task to suggest.
    QCOMPARE(reply.errorName(), kError + u"NoSuchTask"_s);
    QCOMPARE(reply.errorMessage(), u"No task is named \"Write\"."_s);
}

QTEST_MAIN(ControlServiceTest)
#include "ControlServiceTest.moc"
