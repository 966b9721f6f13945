// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/tracking/uStopWatch.h"

#include "support/TimingWindow.h"
#include "ui/tasks/uTaskList.h"
#include "ui/widgets/ImageButton.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

namespace {

// A main window with the three tasks, and a stopwatch over it, shown as the tray shows it.
struct StopWatchFixture {
    // The test clock starts at 9:00:00, the base of the entry times compared below. The tasks
    // Write, Read and Ship have the codes 1, 2 and 3.
    StopWatchFixture()
        : w(At(2026, 12, 17, 9, 0, 0))
    { }
    // The window is made without a parent; once closed it frees itself, and watch turns null.
    // Part() and the helpers built on it search inside the window, so they need Open() to have
    // run.
    TfrmStopWatch& Open()
    {
        watch = new TfrmStopWatch(w.Timing(), w.TaskList().Tasks(), *w.Context().Translation);
        watch->show();
        return *watch;
    }
    template <class T> T* Part(const char* name) { return watch->findChild<T*>(QLatin1String(name)); }
    QString Caption() { return Part<QLabel>("lblTaskName")->text(); }
    QString Time() { return Part<QLabel>("lblTime")->text(); }
    // Both buttons are checked, so a window with both enabled or both disabled counts as neither
    // running nor idle.
    bool Running()
    {
        return !Part<TImageButton>("btStartWatch")->Enabled() && Part<TImageButton>("btStopWatch")->Enabled();
    }
    bool Idle()
    {
        return Part<TImageButton>("btStartWatch")->Enabled() && !Part<TImageButton>("btStopWatch")->Enabled();
    }
    // The events go straight to the widget, so a button that is not drawn can be clicked too,
    // which openedIdle relies on.
    void Click(const char* button) { QTest::mouseClick(Part<QWidget>(button), Qt::LeftButton, {}, QPoint(5, 5)); }
    // Sends a press without a release and returns the menu whether or not it opened, so callers
    // check isVisible(). The popup has to open without blocking, or this call would not return to
    // the test.
    QMenu* PressTaskLabel(Qt::MouseButton button)
    {
        QTest::mousePress(Part<QWidget>("lblTaskName"), button, {}, QPoint(20, 6));
        return Part<QMenu>("PopupStopWatch");
    }
    // Compares the whole text and gives null if no item has it. Items are built anew on each
    // opening, so fetch them again after a press.
    QAction* Item(QMenu& menu, const QString& name)
    {
        for (QAction* item : menu.actions()) {
            if (item->text() == name)
                return item;
        }
        return nullptr;
    }

    TimingWindow w;
    QPointer<TfrmStopWatch> watch;
};

} // namespace

// Tests the stopwatch window against a real main window that shares its timing session. Starts,
// stops and picks are made in either window, w.Tick() moves the time on, and the results are read
// from the stopwatch's labels and buttons, from the stored entries and from the session. The last
// test checks SnapToEdges() on its own, without a window.
class StopWatchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void openedIdle();
    void openedWhileTiming();
    void sitsAtTheBottomRightOfTheWorkArea();
    void shapeCutsTheKeyColourOut();
    void popupListsTheTasksOnALeftPressOnly();
    void pickingATaskStartsOrSwitches();
    void pickingTheRunningTaskChangesNothing();
    void stopThenStartTimesTheSameTaskAgain();
    void closedWindowIsNeverWrittenInto();
    void followsStartsAndStopsMadeElsewhere();
    void focusGoesToTheShownButton();
    void taskLabelOpensItsMenuFromTheKeyboard();
    void snapsToTheEdges_data();
    void snapsToTheEdges();

private:
    QTemporaryDir m_config;
};

void StopWatchTest::initTestCase()
{
    // Runs before the first test, so that settings kept under XDG_CONFIG_HOME go to the temporary
    // folder and not to the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void StopWatchTest::openedIdle()
{
    StopWatchFixture f;
    f.Open();
    QCOMPARE(f.Caption(), QStringLiteral("Select a Task"));
    QCOMPARE(f.Part<QLabel>("lblTaskName")->toolTip(), QStringLiteral("Choose the task to time, then press Start."));
    QCOMPARE(f.Time(), QStringLiteral("00:00:00"));
    QVERIFY(f.Idle());
    QVERIFY(f.Part<TImageButton>("btStopWatch")->pixmap().isNull()); // a disabled button is not drawn
    f.Click("btStartWatch");
    QVERIFY(f.w.Entries().isEmpty());
    QVERIFY(f.Idle());
    f.Click("btStopWatch"); // invisible, yet clickable: ignored while nothing is timed
    QVERIFY(f.Idle());
}

void StopWatchTest::openedWhileTiming()
{
    StopWatchFixture f;
    // Started before the stopwatch exists, so the window has to take over the running task when it
    // is made; the signals of this start have already passed.
    f.w.ClickStart(QStringLiteral("Read"));
    TfrmStopWatch& watch = f.Open();
    QCOMPARE(f.Caption(), QStringLiteral("Read"));
    QCOMPARE(f.Part<QLabel>("lblTaskName")->toolTip(), QStringLiteral("Read"));
    QCOMPARE(watch.TaskTag(), 2);
    QVERIFY(f.Running());
    f.w.Tick(5000);
    QCOMPARE(f.Time(), QStringLiteral("00:00:05"));
}

void StopWatchTest::sitsAtTheBottomRightOfTheWorkArea()
{
    StopWatchFixture f;
    TfrmStopWatch& watch = f.Open();
    QCOMPARE(watch.size(), QSize(232, 57));
    QCOMPARE(watch.frameGeometry().bottomRight(), watch.screen()->availableGeometry().bottomRight());
    QVERIFY(watch.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(watch.windowFlags() & Qt::FramelessWindowHint);
}

void StopWatchTest::shapeCutsTheKeyColourOut()
{
    StopWatchFixture f;
    const QRegion shape = f.Open().mask();
    // Needed before the corner checks: an empty region contains no point, so they would pass with
    // no mask at all.
    QVERIFY(!shape.isEmpty());
    // Pixels count from 0, so the last one of a window of 232 by 57 is 231, 56. The second loop
    // takes the centre and points close to three of the edges, which the shape must keep.
    for (const QPoint& corner : { QPoint(0, 0), QPoint(231, 0), QPoint(0, 56), QPoint(231, 56) })
        QVERIFY2(!shape.contains(corner), qPrintable(QStringLiteral("%1,%2").arg(corner.x()).arg(corner.y())));
    for (const QPoint& inside : { QPoint(116, 28), QPoint(30, 2), QPoint(2, 28), QPoint(229, 28) })
        QVERIFY2(shape.contains(inside), qPrintable(QStringLiteral("%1,%2").arg(inside.x()).arg(inside.y())));
}

void StopWatchTest::popupListsTheTasksOnALeftPressOnly()
{
    StopWatchFixture f;
    f.w.ClickStart(QStringLiteral("Read"));
    f.Open();
    QMenu* popup = f.PressTaskLabel(Qt::RightButton);
    QVERIFY(!popup->isVisible());
    QVERIFY(popup->actions().isEmpty());

    f.PressTaskLabel(Qt::LeftButton);
    QVERIFY(popup->isVisible());
    QStringList names;
    QStringList checked;
    for (const QAction* item : popup->actions()) {
        names << item->text();
        if (item->isChecked())
            checked << item->text();
    }
    QCOMPARE(names.join(QLatin1Char(',')), QStringLiteral("Write,Read,Ship"));
    QCOMPARE(checked.join(QLatin1Char(',')), QStringLiteral("Read"));
    // Built anew on each opening: no item twice.
    popup->close();
    f.PressTaskLabel(Qt::LeftButton);
    QCOMPARE(popup->actions().size(), 3);
    popup->close();
}

void StopWatchTest::pickingATaskStartsOrSwitches()
{
    StopWatchFixture f;
    TfrmStopWatch& watch = f.Open();
    QSignalSpy picked(&watch, &TfrmStopWatch::TaskPicked);
    QMenu* popup = f.PressTaskLabel(Qt::LeftButton);
    f.Item(*popup, QStringLiteral("Ship"))->trigger();
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 3);
    QCOMPARE(f.Caption(), QStringLiteral("Ship"));
    QCOMPARE(watch.TaskTag(), 3);
    QVERIFY(f.Running());
    // takeFirst() removes the signal from the spy, so the check after the second pick reads the
    // second signal.
    QCOMPARE(picked.takeFirst().at(0).toInt(), 3);

    f.w.Tick(2000);
    popup = f.PressTaskLabel(Qt::LeftButton);
    f.Item(*popup, QStringLiteral("Write"))->trigger();
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 1);
    // The switch ends Ship at 9:00:02, after the tick of 2000 ms, and opens a second entry for
    // Write, whose time begins at zero.
    QCOMPARE(f.w.Entries().size(), 2);
    QCOMPARE(f.w.Entries().first().end, At(2026, 12, 17, 9, 0, 2));
    QCOMPARE(f.Time(), QStringLiteral("00:00:00"));
    QCOMPARE(picked.takeFirst().at(0).toInt(), 1);
}

void StopWatchTest::pickingTheRunningTaskChangesNothing()
{
    StopWatchFixture f;
    f.w.ClickStart(QStringLiteral("Read"));
    f.Open();
    f.w.Tick(3000);
    QMenu* popup = f.PressTaskLabel(Qt::LeftButton);
    f.Item(*popup, QStringLiteral("Read"))->trigger();
    QCOMPARE(f.w.Entries().size(), 1);
    // An entry still being timed has its end equal to its start. Treating the pick as a switch
    // would have ended it at 9:00:03 and added a second entry.
    QCOMPARE(f.w.Entries().first().end, f.w.Entries().first().start);
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 2);
    QVERIFY(f.Running());
}

void StopWatchTest::stopThenStartTimesTheSameTaskAgain()
{
    StopWatchFixture f;
    f.w.ClickStart(QStringLiteral("Ship"));
    TfrmStopWatch& watch = f.Open();
    f.w.Tick(4000);
    f.Click("btStopWatch");
    QVERIFY(!f.w.Timing().TimerRunning());
    QVERIFY(f.Idle());
    QCOMPARE(f.Time(), QStringLiteral("00:00:04")); // the last value stays
    // The window keeps the stopped task's code, and the later click on Start times Ship again from
    // it, as a new entry rather than by extending the first.
    QCOMPARE(watch.TaskTag(), 3);

    f.w.Tick(1000);
    f.Click("btStartWatch");
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 3);
    QVERIFY(f.Running());
    QCOMPARE(f.w.Entries().size(), 2);
    QCOMPARE(f.w.Entries().last().taskCode, 3);
}

void StopWatchTest::closedWindowIsNeverWrittenInto()
{
    StopWatchFixture f;
    f.w.ClickStart(QStringLiteral("Write"));
    TfrmStopWatch& watch = f.Open();
    QSignalSpy closed(&watch, &TfrmStopWatch::Closed);
    QPointer<QLabel> time = f.Part<QLabel>("lblTime");
    f.w.Tick(1000);
    // The window system's close (Alt+F4 on most desktops).
    watch.windowHandle()->close();
    QCOMPARE(closed.size(), 1);
    // The window is closed but its deletion is still pending, so the label exists and can be read:
    // it keeps 00:00:01 although the timing ticks on.
    f.w.Tick(1000);
    QCOMPARE(time->text(), QStringLiteral("00:00:01"));
    // Deferred deletion waits for the event loop, which does not run here, so this call carries it
    // out at once. The header then reaches three seconds, one for each tick: closing the stopwatch
    // did not stop the timing.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!f.watch); // freed
    f.w.Tick(1000);
    QCOMPARE(f.w.HeaderTime(), QStringLiteral("00:00:03"));
}

// The grid's cells and the session's own commands: the window names the started task and shows
// the button that applies.
void StopWatchTest::followsStartsAndStopsMadeElsewhere()
{
    StopWatchFixture f;
    TfrmStopWatch& watch = f.Open();
    f.w.ClickStart(QStringLiteral("Read"));
    QCOMPARE(f.Caption(), QStringLiteral("Read"));
    QCOMPARE(f.Part<QLabel>("lblTaskName")->toolTip(), QStringLiteral("Read"));
    QCOMPARE(watch.TaskTag(), 2);
    QVERIFY(f.Running());

    f.w.Tick(2000);
    f.w.ClickStop(QStringLiteral("Read"));
    QVERIFY(f.Idle());
    QCOMPARE(watch.TaskTag(), 2);
    QCOMPARE(f.Time(), QStringLiteral("00:00:02"));

    f.w.Timing().Start({ 3, 2, QStringLiteral("Ship") });
    QCOMPARE(watch.TaskTag(), 3);
    QVERIFY(f.Running());
    QCOMPARE(f.Time(), QStringLiteral("00:00:00"));
}

void StopWatchTest::focusGoesToTheShownButton()
{
    StopWatchFixture f;
    TfrmStopWatch& watch = f.Open();
    QApplication::setActiveWindow(&watch);
    QVERIFY(QTest::qWaitForWindowActive(&watch));
    auto* start = f.Part<TImageButton>("btStartWatch");
    auto* stop = f.Part<TImageButton>("btStopWatch");
    QVERIFY(!(stop->focusPolicy() & Qt::TabFocus));
    // Puts the focus on the button that is about to disappear. It has to pass to Stop on a start
    // and back on a stop, or the keyboard would be left on a button that is not drawn.
    start->setFocus(Qt::TabFocusReason);

    f.w.ClickStart(QStringLiteral("Ship"));
    QCOMPARE(watch.focusWidget(), static_cast<QWidget*>(stop));
    QVERIFY(!(start->focusPolicy() & Qt::TabFocus));
    f.Click("btStopWatch");
    QCOMPARE(watch.focusWidget(), static_cast<QWidget*>(start));
}

// Tab goes between the task label and the shown button; Space on the label opens the popup with
// an item chosen, so the arrows and Enter pick a task.
void StopWatchTest::taskLabelOpensItsMenuFromTheKeyboard()
{
    StopWatchFixture f;
    TfrmStopWatch& watch = f.Open();
    QApplication::setActiveWindow(&watch);
    QVERIFY(QTest::qWaitForWindowActive(&watch));
    auto* label = f.Part<QLabel>("lblTaskName");
    label->setFocus(Qt::TabFocusReason);
    // Two presses of Tab make a full round from the label to Start and back. Stop is skipped
    // because nothing is being timed.
    QTest::keyClick(label, Qt::Key_Tab);
    QCOMPARE(watch.focusWidget(), f.Part<QWidget>("btStartWatch"));
    QTest::keyClick(watch.focusWidget(), Qt::Key_Tab);
    QCOMPARE(watch.focusWidget(), static_cast<QWidget*>(label));

    QTest::keyClick(label, Qt::Key_Space);
    QMenu* popup = f.Part<QMenu>("PopupStopWatch");
    QVERIFY(popup->isVisible());
    QVERIFY(popup->activeAction());
    // Write is the first item, so Down moves to Read, and Return starts the task with code 2.
    QCOMPARE(popup->activeAction()->text(), QStringLiteral("Write"));
    QTest::keyClick(popup, Qt::Key_Down);
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(f.w.Timing().RunningTask().TaskCode, 2);
    QVERIFY(f.Running());
}

void StopWatchTest::snapsToTheEdges_data()
{
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("snapped");
    const QSize size(232, 57);
    // The work area is 0,0 to 1280,870.
    QTest::newRow("10 from the left") << QRect(QPoint(10, 300), size) << QPoint(0, 300);
    // The reach of 10 pixels is inclusive: a distance of 10 snaps, while 11 leaves the window
    // where it is.
    QTest::newRow("11 from the left") << QRect(QPoint(11, 300), size) << QPoint(11, 300);
    QTest::newRow("past the left") << QRect(QPoint(-7, 300), size) << QPoint(0, 300);
    // It is the window's right edge that meets the area's, so x goes from 1038 to 1280 - 232 =
    // 1048. At the bottom, y goes from 804 to 870 - 57 = 813 in the same way.
    QTest::newRow("10 from the right") << QRect(QPoint(1280 - 232 - 10, 300), size) << QPoint(1048, 300);
    QTest::newRow("near the top") << QRect(QPoint(400, 4), size) << QPoint(400, 0);
    QTest::newRow("near the bottom") << QRect(QPoint(400, 870 - 57 - 9), size) << QPoint(400, 813);
    QTest::newRow("corner") << QRect(QPoint(1280 - 232 + 3, 870 - 57 + 5), size) << QPoint(1048, 813);
    QTest::newRow("middle") << QRect(QPoint(500, 400), size) << QPoint(500, 400);
}

void StopWatchTest::snapsToTheEdges()
{
    QFETCH(QRect, window);
    QFETCH(QPoint, snapped);
    // The work area is passed in, so the result does not depend on the screen the test runs on.
    QCOMPARE(SnapToEdges(window, QRect(0, 0, 1280, 870), 10), snapped);
}

QTEST_MAIN(StopWatchTest)
#include "StopWatchTest.moc"
