// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/TDM.h"

#include "core/away/SwitchSource.h"
#include "ui/app/AwayTime.h"

#include "core/settings/SetupFile.h"
#include "support/ModalWatcher.h"
#include "support/StoreFaults.h"
#include "support/TimingWindow.h"
#include "ui/tasks/uTaskList.h"
#include "ui/tracking/uStopWatch.h"
#include "ui/widgets/ImageButton.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QWindow>

namespace {

// A main window with its tray module. Whether the desktop has a tray is the test's choice.
struct TrayFixture {
    // The clock starts at 09:00:00 on 17 December 2026, the base for the end times the tests
    // expect. The lambda reads trayShown at each call rather than copying it, so a test can take
    // the tray away while the fixture lives.
    explicit TrayFixture(bool trayAvailable = true, const TimingWindow::Seed& seed = TimingWindow::TwoProjects)
        : w(At(2026, 12, 17, 9, 0, 0), seed)
        , trayShown(trayAvailable)
        , DM(w.Main(), [this] { return trayShown; })
    { }
    TSetupInfo& Setup() { return *w.Context().SetupInfo; }
    // Events are processed once so that the tray module has reacted before the test goes on.
    // Hiding the window may take longer, which is why tests that depend on it wait with
    // QTRY_VERIFY afterwards.
    void Minimise()
    {
        w.Main().showMinimized();
        QCoreApplication::processEvents();
    }
    // Finds the first item whose text matches exactly, as the menu stores it: a task with an
    // ampersand would have to be asked for with "&&". Returns null if there is none, so callers
    // that trigger the result at once rely on the item being in the menu by then.
    QAction* Item(const QString& text)
    {
        for (QAction* item : DM.TrayPopupMenu->actions()) {
            if (item->text() == text)
                return item;
        }
        return nullptr;
    }
    // Looks items up by object name, which doesn't depend on their wording. A null result means
    // that the item is absent, as "pStop" is while nothing is timed.
    QAction* Named(const char* name)
    {
        for (QAction* item : DM.TrayPopupMenu->actions()) {
            if (item->objectName() == QLatin1String(name))
                return item;
        }
        return nullptr;
    }
    // The menu as "text", "-" for a separator and "*text" for a checked item, joined by commas.
    QString MenuLines()
    {
        QStringList lines;
        for (const QAction* item : DM.TrayPopupMenu->actions()) {
            if (item->isSeparator())
                lines << QStringLiteral("-");
            else
                lines << (item->isChecked() ? QStringLiteral("*") : QString()) + item->text();
        }
        return lines.join(QLatin1Char(','));
    }
    // Needs an open stopwatch, since it searches the children of frmStopWatch, which is null
    // before the first opening and after each close.
    template <class T> T* StopWatchPart(const char* name)
    {
        return DM.frmStopWatch->findChild<T*>(QLatin1String(name));
    }
    QString StopWatchCaption() { return StopWatchPart<QLabel>("lblTaskName")->text(); }
    // Which of the stopwatch's buttons is shown (enabled): Start alone or Stop alone.
    bool StopWatchRunning()
    {
        // Both buttons are checked here and in StopWatchIdle(), so a state with both enabled or
        // both disabled counts as neither running nor idle.
        return !StopWatchPart<TImageButton>("btStartWatch")->Enabled()
            && StopWatchPart<TImageButton>("btStopWatch")->Enabled();
    }
    bool StopWatchIdle()
    {
        return StopWatchPart<TImageButton>("btStartWatch")->Enabled()
            && !StopWatchPart<TImageButton>("btStopWatch")->Enabled();
    }

    // The order of these three members matters. They are built from top to bottom, so the window
    // and the tray flag exist before DM receives them, and they are destroyed in reverse, so DM
    // goes before the window it refers to.
    TimingWindow w;
    bool trayShown; // whether the desktop has a tray now
    TDM DM;
};

void NoTasks(TVelorinDataBase&) { }

// Answers the preferences with the box to keep the tray icon set so.
void ApplyKeepTrayIcon(ModalWatcher& dialogs, bool keep)
{
    // Only registers the answer; the caller must open the preferences afterwards. The lambda takes
    // keep by value because this function has returned by the time the dialog appears.
    dialogs.Expect([keep](QDialog& dialog) {
        dialog.findChild<QCheckBox*>(QStringLiteral("ckKeepTrayIcon"))->setChecked(keep);
        QTest::mouseClick(dialog.findChild<QPushButton*>(QStringLiteral("btApply")), Qt::LeftButton);
    });
}

void TasksWithAmpersand(TVelorinDataBase& dataBase)
{
    dataBase.InsertCategory(QStringLiteral("R&D"), QStringLiteral("clBlack"));
    dataBase.InsertTaskList(QStringLiteral("Tests & fixes"), 1);
}

// The text starts with a separator, so it can follow a list of tasks or stand alone as the menu
// without tasks. The star on Show Stopwatch presumes an open stopwatch; a test that has closed it
// can't compare with this text.
const QString kFixedItems = QStringLiteral("-,Restore,-,Preferences,-,*Show Stopwatch,-,Exit");
// Built from kFixedItems, so it must stay below it: constants of one file are initialised in the
// order of their definitions.
const QString kIdleMenu = QStringLiteral("Write,Read,Ship,") + kFixedItems;

} // namespace

// Qt Test runs the private slots in the order of declaration. A slot ending in _data supplies the
// rows for the slot of the same name without that ending, which then runs once per row.
class TrayTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void withoutTrayMinimisingStaysOrdinary();
    void minimisingHandsOverToTheTray();
    void settingOffOpensNoStopwatchUntilAsked();
    void menuLists_data();
    void menuLists();
    void checkTrayTaskMovesTheCheckMark();
    void pickingATaskStartsItAndNamesItInTheStopwatch();
    void stopWatchStartsTheTaskTheTrayPicked();
    void pickingTheRunningTaskChangesNothing();
    void stopItemFollowsTheSession_data();
    void stopItemFollowsTheSession();
    void failedStopIsReportedAndKeepsTheItem();
    void restoreBringsTheWindowBack();
    void trayLeavingBringsTheWindowBack();
    void balloonOnlyWithoutTheStopwatch();
    void everyCloseEmptiesTheStopwatch_data();
    void everyCloseEmptiesTheStopwatch();
    void iconAnimatesWhileTheWindowIsHidden();
    void exitStoresTheRunningEnd();
    void preferencesAndAboutOpenTheirDialogs();
    void tooltipSaysSinceWhenTheUserIsAway();
    void tooltipNamesTheRunningTask();
    void keptIconStaysWhileTheWindowIsOpen();
    void keptIconAtStart_data();
    void keptIconAtStart();

private:
    QTemporaryDir m_config;
};

void TrayTest::initTestCase()
{
    // Runs before the first fixture is made, so that a configuration path taken from this variable
    // leads to the temporary folder and not to the settings of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TrayTest::withoutTrayMinimisingStaysOrdinary()
{
    TrayFixture f(false);
    // Makes sure that the setting asks for a stopwatch. Without this check, its absence further
    // down could come from the setting instead of from the missing tray.
    QVERIFY(f.Setup().StopWatch);
    f.Minimise();
    QVERIFY(f.w.Main().isMinimized());
    QVERIFY(f.w.Main().isVisible());
    QVERIFY(!f.DM.TrayIcon->isVisible());
    QVERIFY(!f.DM.frmStopWatch);
    QVERIFY(f.DM.TrayPopupMenu->actions().isEmpty());
}

void TrayTest::minimisingHandsOverToTheTray()
{
    TrayFixture f;
    f.Minimise();
    QVERIFY(f.DM.TrayIcon->isVisible());
    QCOMPARE(f.DM.TrayIcon->toolTip(), QStringLiteral("Velorin"));
    // The window is hidden only after the minimising has been handled, so the check is repeated
    // while events run instead of being made once.
    QTRY_VERIFY(!f.w.Main().isVisible());
    QVERIFY(f.DM.frmStopWatch);
    QVERIFY(f.DM.frmStopWatch->isVisible());
    QVERIFY(f.Named("StopWatchItem")->isChecked());
}

void TrayTest::settingOffOpensNoStopwatchUntilAsked()
{
    TrayFixture f;
    f.Setup().StopWatch = false;
    f.Minimise();
    QVERIFY(!f.DM.frmStopWatch);
    QAction* item = f.Named("StopWatchItem");
    QVERIFY(!item->isChecked());
    // The first trigger opens the stopwatch although the setting is off, the second closes it
    // again. The item switches the window alone and leaves the setting as it was.
    item->trigger();
    QVERIFY(f.DM.frmStopWatch);
    QVERIFY(f.DM.frmStopWatch->isVisible());
    item->trigger();
    QVERIFY(!f.DM.frmStopWatch);
    QVERIFY(!f.Setup().StopWatch);
    // The setting was switched off in memory only, so the file still says true. Had the menu item
    // saved the setup, false would be read here.
    QVERIFY(ReadSetup(SetupFilePath(f.w.app.Path())).StopWatch); // as the start-up left it
}

void TrayTest::menuLists_data()
{
    QTest::addColumn<TimingWindow::Seed>("seed");
    QTest::addColumn<QString>("running");
    QTest::addColumn<QString>("menu");
    // The seeds are wrapped in TimingWindow::Seed because Qt Test wants each cell to have exactly
    // the type of its column; a bare function name would not match.
    QTest::newRow("no tasks: a separator first") << TimingWindow::Seed(NoTasks) << QString() << kFixedItems;
    QTest::newRow("the running task checked, Stop first")
        << TimingWindow::Seed(TimingWindow::TwoProjects) << QStringLiteral("Read")
        << QStringLiteral("Stop,-,Write,*Read,Ship,") + kFixedItems;
    // Qt menus take a single "&" as the mark of a shortcut letter, so the menu has to hold "&&"
    // for the user to see one ampersand.
    QTest::newRow("names as plain text") << TimingWindow::Seed(TasksWithAmpersand) << QString()
                                         << QStringLiteral("Tests && fixes,") + kFixedItems;
}

void TrayTest::menuLists()
{
    QFETCH(TimingWindow::Seed, seed);
    QFETCH(QString, running);
    QFETCH(QString, menu);
    TrayFixture f(true, seed);
    if (!running.isEmpty())
        f.w.ClickStart(running);
    f.Minimise();
    QCOMPARE(f.MenuLines(), menu);
}

void TrayTest::checkTrayTaskMovesTheCheckMark()
{
    TrayFixture f;
    f.w.ClickStart(QStringLiteral("Write"));
    f.Minimise();
    // Takes a task code, not a menu position: Write, Read and Ship have the codes 1, 2 and 3. An
    // unknown code, as the 0 below, leaves the mark on Ship instead of clearing it.
    f.DM.CheckTrayTask(3);
    QCOMPARE(f.MenuLines(), QStringLiteral("Stop,-,Write,Read,*Ship,") + kFixedItems);
    f.DM.CheckTrayTask(0); // no task item has it
    QCOMPARE(f.MenuLines(), QStringLiteral("Stop,-,Write,Read,*Ship,") + kFixedItems);
}

void TrayTest::pickingATaskStartsItAndNamesItInTheStopwatch()
{
    TrayFixture f;
    f.Minimise();
    QVERIFY(f.StopWatchIdle());
    f.Item(QStringLiteral("Read"))->trigger();
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 2);
    QVERIFY(f.StopWatchRunning());
    f.w.Tick(3000);
    f.Item(QStringLiteral("Ship"))->trigger();
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 3);
    QCOMPARE(f.w.Entries().size(), 2);
    // Picking Ship closes the entry for Read at the moment of the switch: started at 09:00:00,
    // ended 3000 ms later at 09:00:03. The second entry belongs to Ship.
    QCOMPARE(f.w.Entries().first().end, At(2026, 12, 17, 9, 0, 3));
    QCOMPARE(f.MenuLines(), QStringLiteral("Stop,-,Write,Read,*Ship,") + kFixedItems);
    QCOMPARE(f.StopWatchCaption(), QStringLiteral("Ship"));
    QCOMPARE(f.StopWatchPart<QLabel>("lblTaskName")->toolTip(), QStringLiteral("Ship"));
    QCOMPARE(f.DM.frmStopWatch->TaskTag(), 3);
    QVERIFY(f.StopWatchRunning());
}

// A task picked in the stopwatch, then another in the tray menu: Stop and Start time the one the
// caption names.
void TrayTest::stopWatchStartsTheTaskTheTrayPicked()
{
    TrayFixture f;
    f.Minimise();
    TfrmStopWatch& watch = *f.DM.frmStopWatch;
    // The popup is never opened here, so the test fills it itself before taking the action at
    // index 1, the second task.
    watch.FillTaskMenu();
    watch.TaskMenuItemClick(f.StopWatchPart<QMenu>("PopupStopWatch")->actions().at(1)); // Read
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 2);
    f.Item(QStringLiteral("Ship"))->trigger();
    QVERIFY(f.StopWatchRunning());

    watch.btStopWatchClick();
    QVERIFY(!f.w.Timing().TimerRunning());
    QVERIFY(f.StopWatchIdle());
    watch.btStartWatchClick();
    // The stopwatch was last used to pick Read (2), but the tray moved on to Ship (3). Start has
    // to take 3, otherwise it would time a task other than the one in the caption.
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 3);
    QCOMPARE(f.w.Entries().last().taskCode, 3);
    QCOMPARE(f.StopWatchCaption(), QStringLiteral("Ship"));
}

void TrayTest::pickingTheRunningTaskChangesNothing()
{
    TrayFixture f;
    f.w.ClickStart(QStringLiteral("Read"));
    f.Minimise();
    f.w.Tick(2000);
    f.Item(QStringLiteral("Read"))->trigger();
    // A restart would have closed the entry at 09:00:02 and opened a second one. A single entry
    // shows that the session went on untouched.
    QCOMPARE(f.w.Entries().size(), 1);
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 2);
}

void TrayTest::stopItemFollowsTheSession_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("the tray menu") << QStringLiteral("tray");
    QTest::newRow("the stopwatch") << QStringLiteral("stopwatch");
    QTest::newRow("the session itself, as a command from outside") << QStringLiteral("session");
}

// Started from anywhere, the task gets the check mark and Stop heads the menu; Stop stores the
// end, and a stop from anywhere takes both away.
void TrayTest::stopItemFollowsTheSession()
{
    QFETCH(QString, how);
    TrayFixture f;
    f.Minimise();
    QCOMPARE(f.MenuLines(), kIdleMenu);
    // Used twice below, so that the same start can be followed once by a stop from the tray and
    // once by a stop from the stopwatch. Each of the three ways starts Read, code 2, which lets
    // one expected menu serve all rows.
    const auto start = [&] {
        if (how == QLatin1String("tray"))
            f.Item(QStringLiteral("Read"))->trigger();
        else if (how == QLatin1String("stopwatch"))
            f.DM.frmStopWatch->TaskMenuItemClick(f.StopWatchPart<QMenu>("PopupStopWatch")->actions().at(1));
        else
            f.w.Timing().Start({ 2, 1, QStringLiteral("Read") });
    };
    // The stopwatch's popup must hold its actions before start() takes the one at index 1. One
    // filling is enough for both starts.
    if (how == QLatin1String("stopwatch"))
        f.DM.frmStopWatch->FillTaskMenu();

    start();
    QCOMPARE(f.MenuLines(), QStringLiteral("Stop,-,Write,*Read,Ship,") + kFixedItems);
    f.w.Tick(60'000);
    f.Named("pStop")->trigger();
    QVERIFY(!f.w.Timing().TimerRunning());
    QCOMPARE(f.w.Entries().size(), 1);
    QCOMPARE(f.w.Entries().first().end, At(2026, 12, 17, 9, 1, 0));
    QCOMPARE(f.MenuLines(), kIdleMenu);
    QVERIFY(f.StopWatchIdle());

    start();
    QVERIFY(f.Named("pStop"));
    // This stop doesn't come through the tray, so the Stop item can only vanish if the menu
    // follows the session and not merely its own click.
    f.DM.frmStopWatch->btStopWatchClick();
    QCOMPARE(f.MenuLines(), kIdleMenu);
}

void TrayTest::failedStopIsReportedAndKeepsTheItem()
{
    TrayFixture f;
    f.w.ClickStart(QStringLiteral("Write"));
    f.Minimise();
    f.w.Tick(60'000);
    ModalWatcher boxes;
    // Registered before the stop, because the message box is modal and would otherwise block the
    // trigger with nobody to press OK.
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    {
        // The braces limit the fault to the first stop. Inside them the end can't be stored, so
        // the task must stay timed and keep its Stop item; after them the same item is tried
        // again.
        StoreFault fault(f.w.dataBase, StoreFault::Kind::Trigger);
        f.Named("pStop")->trigger();
        QCOMPARE(boxes.Seen().size(), 1);
        QVERIFY2(boxes.Seen().first().text.contains(fault.MessagePart()), qPrintable(boxes.Seen().first().text));
        QVERIFY(f.w.Timing().TimerRunning());
        QCOMPARE(f.MenuLines(), QStringLiteral("Stop,-,*Write,Read,Ship,") + kFixedItems);
    }
    f.Named("pStop")->trigger();
    QVERIFY(!f.w.Timing().TimerRunning());
    // The clock hasn't moved between the two attempts, so the second stores the end that the first
    // could not: 09:00:00 plus 60,000 ms is 09:01:00.
    QCOMPARE(f.w.Entries().first().end, At(2026, 12, 17, 9, 1, 0));
    QCOMPARE(f.MenuLines(), kIdleMenu);
}

void TrayTest::restoreBringsTheWindowBack()
{
    TrayFixture f;
    f.Minimise();
    // Waits until the window is really hidden. Otherwise the check for a visible window after
    // Restore could pass without Restore having done anything.
    QTRY_VERIFY(!f.w.Main().isVisible());
    f.Named("pRestore")->trigger();
    QVERIFY(f.w.Main().isVisible());
    QVERIFY(!f.w.Main().isMinimized());
    QVERIFY(!f.DM.TrayIcon->isVisible());
    QVERIFY(!f.DM.frmStopWatch);
}

void TrayTest::trayLeavingBringsTheWindowBack()
{
    TrayFixture f;
    QVERIFY(!f.DM.TrayWatchTimer.isActive());
    f.Minimise();
    QTRY_VERIFY(!f.w.Main().isVisible());
    QVERIFY(f.DM.TrayWatchTimer.isActive());
    // The timer's handler is called directly, so the test needn't wait for the interval to pass.
    f.DM.TrayWatchTimerTimer(); // the tray is still there: nothing changes
    QVERIFY(!f.w.Main().isVisible());

    // The tray module sees this change at its next check, because its lambda reads the flag anew.
    f.trayShown = false;
    f.DM.TrayWatchTimerTimer();
    QVERIFY(f.w.Main().isVisible());
    QVERIFY(!f.w.Main().isMinimized());
    QVERIFY(!f.DM.TrayIcon->isVisible());
    QVERIFY(!f.DM.frmStopWatch);
    QVERIFY(!f.DM.TrayWatchTimer.isActive());
}

// The balloon would cover the stopwatch's buttons: it comes only without the stopwatch, and goes
// when the stopwatch is opened.
void TrayTest::balloonOnlyWithoutTheStopwatch()
{
    TrayFixture f;
    f.Minimise();
    QVERIFY(f.DM.frmStopWatch);
    QVERIFY(!f.DM.BalloonWaitTimer.isActive());
    QVERIFY(!f.DM.BalloonKillTimer.isActive());
    // Restore closes the first stopwatch, so the next minimising decides afresh from the setting,
    // which is switched off in between.
    f.Named("pRestore")->trigger();

    f.Setup().StopWatch = false;
    f.Minimise();
    // Compared with what the platform can do instead of with true, since a desktop without tray
    // messages has no balloon to wait for.
    QCOMPARE(f.DM.BalloonWaitTimer.isActive(), QSystemTrayIcon::supportsMessages());
    f.Named("StopWatchItem")->trigger();
    QVERIFY(!f.DM.BalloonWaitTimer.isActive());
    QVERIFY(!f.DM.BalloonKillTimer.isActive());
}

void TrayTest::everyCloseEmptiesTheStopwatch_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Restore") << QStringLiteral("Restore");
    QTest::newRow("the menu's switch") << QStringLiteral("switch");
    QTest::newRow("the window system's close") << QStringLiteral("system close");
}

void TrayTest::everyCloseEmptiesTheStopwatch()
{
    QFETCH(QString, how);
    TrayFixture f;
    f.w.ClickStart(QStringLiteral("Write"));
    f.Minimise();
    // QPointers become null when their object is deleted. They let the test tell a stopwatch that
    // is closed but still in memory from one that is freed.
    QPointer<TfrmStopWatch> watch = f.DM.frmStopWatch.data();
    QVERIFY(watch);
    QPointer<QLabel> time = watch->findChild<QLabel*>(QStringLiteral("lblTime"));
    QPointer<QLabel> caption = watch->findChild<QLabel*>(QStringLiteral("lblTaskName"));
    if (how == QLatin1String("Restore"))
        f.Named("pRestore")->trigger();
    else if (how == QLatin1String("switch"))
        f.Named("StopWatchItem")->trigger();
    else
        watch->windowHandle()->close();

    // The module lets go of the stopwatch at once, while the widget itself lives on until its
    // deferred deletion. The checks in between read the labels of that closed widget.
    QVERIFY(!f.DM.frmStopWatch);
    QVERIFY(!f.Named("StopWatchItem")->isChecked());
    // Until it is freed, neither the tick nor the tray menu writes into it.
    f.w.Tick(5000);
    f.Item(QStringLiteral("Ship"))->trigger();
    // Five seconds have passed and Ship has been picked, yet the labels keep the cleared time and
    // the old name Write. Any other text would mean that something still writes into the closed
    // stopwatch.
    QCOMPARE(time->text(), QStringLiteral("00:00:00"));
    QCOMPARE(caption->text(), QStringLiteral("Write"));
    // Deferred deletions are normally left to the event loop, which isn't running here, so they
    // are delivered explicitly. The tick that follows then runs with the widget gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!watch);
    f.w.Tick(1000);
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 3);
}

void TrayTest::iconAnimatesWhileTheWindowIsHidden()
{
    TrayFixture f;
    f.w.ClickStart(QStringLiteral("Write"));
    f.w.Tick(1000);
    QVERIFY(!f.DM.Animated()); // the window is on the screen
    f.Minimise();
    QTRY_VERIFY(!f.w.Main().isVisible());
    f.w.Tick(1000);
    QVERIFY(f.DM.Animated());
    // An icon's cache key changes with its content, so a different key after the next tick shows
    // that another frame was set, without comparing pictures.
    const qint64 frame = f.DM.TrayIcon->icon().cacheKey();
    f.w.Tick(1000);
    QVERIFY(f.DM.TrayIcon->icon().cacheKey() != frame);

    f.w.Timing().Stop();
    // Stopping ends the animation immediately; no tick is needed first. The same holds for Restore
    // below.
    QVERIFY(!f.DM.Animated());

    f.w.ClickStart(QStringLiteral("Read"));
    f.w.Tick(1000);
    QVERIFY(f.DM.Animated());
    f.Named("pRestore")->trigger();
    QVERIFY(!f.DM.Animated());
    f.w.Tick(1000);
    QVERIFY(!f.DM.Animated());
}

// As the main menu's Exit: no question, and the running task's end is stored first.
void TrayTest::exitStoresTheRunningEnd()
{
    TrayFixture f;
    f.w.ClickStart(QStringLiteral("Write"));
    f.Minimise();
    f.w.Tick(60 * 1000);
    ModalWatcher boxes;
    // The trigger is put off until the event loop runs. Quitting before exec() would have no
    // effect, and the loop would then never end.
    QTimer::singleShot(0, f.Named("pExit"), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    // No answer was registered, so the watcher serves only as a witness here: any box seen during
    // the exit would be a question that should not have come.
    QVERIFY(boxes.Seen().isEmpty());
    QVERIFY(!f.w.Timing().TimerRunning());
    QCOMPARE(f.w.Entries().size(), 1);
    QCOMPARE(f.w.Entries().first().end, f.w.Entries().first().start.addSecs(60));
}

void TrayTest::preferencesAndAboutOpenTheirDialogs()
{
    TrayFixture f;
    f.Minimise();
    QString seen;
    ModalWatcher dialogs;
    // Writing to seen by reference works because the dialog is modal: it has been answered and
    // closed by the time trigger() returns.
    dialogs.Expect([&](QDialog& dialog) {
        seen = dialog.objectName();
        dialog.reject();
    });
    f.Named("pConfig")->trigger();
    QCOMPARE(seen, QStringLiteral("frmConfig"));

    dialogs.Expect([&](QDialog& dialog) {
        seen = dialog.objectName();
        QTest::keyClick(&dialog, Qt::Key_Escape);
    });
    f.w.Main().About1Click();
    QCOMPARE(seen, QStringLiteral("frmAbout"));
}

// A locked session while a task is timed: the tooltip adds since when, until the unlock.
void TrayTest::tooltipSaysSinceWhenTheUserIsAway()
{
    TrayFixture f;
    SwitchSource lock;
    f.w.Main().Away().Watch().AddSource(lock, AwayWatch::Kind::SuspendOrLock);
    f.w.ClickStart(QStringLiteral("Write"));
    f.w.Tick(4 * 60'000);
    lock.SetAway(true);
    // Four minutes after 09:00 the lock gives both numbers: 0:04 timed and away since 09:04.
    QCOMPARE(f.DM.TrayIcon->toolTip(), QStringLiteral("Velorin\nWrite - 0:04\naway since 09:04"));
    f.w.Tick(60'000);
    lock.SetAway(false);
    // The task goes on being timed during the lock, so the minute away counts and 0:04 becomes
    // 0:05. Only the line about the absence disappears.
    QCOMPARE(f.DM.TrayIcon->toolTip(), QStringLiteral("Velorin\nWrite - 0:05"));
}

// The running task and its time in whole minutes, all the hours: written at a start, a switch and
// a stop, and by the tick only when the minutes change.
void TrayTest::tooltipNamesTheRunningTask()
{
    TrayFixture f;
    const auto tooltip = [&] { return f.DM.TrayIcon->toolTip(); };
    QCOMPARE(tooltip(), QStringLiteral("Velorin"));
    f.w.ClickStart(QStringLiteral("Write"));
    QCOMPARE(tooltip(), QStringLiteral("Velorin\nWrite - 0:00"));

    // A text of the test's own stays as long as the tooltip is not written again.
    f.DM.TrayIcon->setToolTip(QStringLiteral("not written since"));
    // Makes 59 ticks of one second. At 59 seconds the tooltip would still read 0:00, so the test's
    // own text must survive; the 60th tick reaches 0:01 and overwrites it.
    for (int second = 1; second < 60; ++second)
        f.w.Tick(1000);
    QCOMPARE(tooltip(), QStringLiteral("not written since"));
    f.w.Tick(1000);
    QCOMPARE(tooltip(), QStringLiteral("Velorin\nWrite - 0:01"));
    f.w.Tick(61 * 60'000);
    // 1 + 61 minutes are 62, shown as 1:02. Another 24 hours give 25:02 below, as the hours are
    // not carried over into days.
    QCOMPARE(tooltip(), QStringLiteral("Velorin\nWrite - 1:02"));
    f.w.Tick(24 * 60 * 60'000);
    QCOMPARE(tooltip(), QStringLiteral("Velorin\nWrite - 25:02"));

    f.Minimise();
    f.Item(QStringLiteral("Ship"))->trigger();
    QCOMPARE(tooltip(), QStringLiteral("Velorin\nShip - 0:00"));
    f.w.Tick(90'000);
    f.Named("pStop")->trigger();
    QCOMPARE(tooltip(), QStringLiteral("Velorin"));
}

// Set in the preferences, the icon shows at once with its menu, which follows the task list, and
// stays when the window comes back from the tray; a click brings the open window to the front.
void TrayTest::keptIconStaysWhileTheWindowIsOpen()
{
    TrayFixture f;
    QVERIFY(!f.DM.TrayIcon->isVisible());
    ModalWatcher dialogs;
    ApplyKeepTrayIcon(dialogs, true);
    f.w.Main().mConfigClick();
    QVERIFY(f.Setup().KeepTrayIcon);
    QVERIFY(f.DM.TrayIcon->isVisible());
    QCOMPARE(f.MenuLines(), kIdleMenu);

    f.w.dataBase.InsertTaskList(QStringLiteral("Plan"), 2);
    // The task was put straight into the database, so the list has to be told to read it again
    // before the menu can follow.
    f.w.TaskList().RefreshTasks();
    QTRY_COMPARE(f.MenuLines(), QStringLiteral("Write,Read,Ship,Plan,") + kFixedItems);

    // Another window must be active first; otherwise the main window would already be in front and
    // the click could prove nothing.
    QWidget other;
    other.show();
    other.activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), &other);
    emit f.DM.TrayIcon->activated(QSystemTrayIcon::Trigger);
    QTRY_COMPARE(QApplication::activeWindow(), &f.w.Main());

    f.Minimise();
    QTRY_VERIFY(!f.w.Main().isVisible());
    emit f.DM.TrayIcon->activated(QSystemTrayIcon::Trigger); // from the tray, a double-click restores
    QVERIFY(!f.w.Main().isVisible());
    f.Named("pRestore")->trigger();
    QVERIFY(f.w.Main().isVisible());
    // Unlike in restoreBringsTheWindowBack(), the icon outlasts Restore, because the setting now
    // keeps it.
    QVERIFY(f.DM.TrayIcon->isVisible());

    ApplyKeepTrayIcon(dialogs, false);
    f.w.Main().mConfigClick();
    QVERIFY(!f.DM.TrayIcon->isVisible());
}

void TrayTest::keptIconAtStart_data()
{
    QTest::addColumn<bool>("trayAvailable");
    QTest::newRow("a tray") << true;
    QTest::newRow("no tray: minimising stays ordinary") << false;
}

// Made before the window's first show, as at start-up: the setting read then shows the icon,
// where there is a tray.
void TrayTest::keptIconAtStart()
{
    QFETCH(bool, trayAvailable);
    // TrayFixture can't be used here: the setup file has to be written before the main window is
    // made, and the tray module has to exist before the window is first shown.
    FakeClock clock(At(2026, 12, 17, 9, 0, 0));
    TempAppFolder app;
    app.Write(QStringLiteral("SETUP/setup.ini"), "[Setup]\nKeepTrayIcon=1\n");
    TVelorinDataBase dataBase;
    TfrmMain main(dataBase, app.Path());
    TDM DM(main, [&] { return trayAvailable; });
    main.show();
    QCOMPARE(DM.TrayIcon->isVisible(), trayAvailable);

    main.showMinimized();
    QCoreApplication::processEvents();
    QCOMPARE(DM.TrayIcon->isVisible(), trayAvailable);
    // With a tray the window gets hidden, without one it stays visible in Qt's sense, merely
    // minimised. Hence the negation.
    QTRY_COMPARE(main.isVisible(), !trayAvailable);
}

QTEST_MAIN(TrayTest)
#include "TrayTest.moc"
