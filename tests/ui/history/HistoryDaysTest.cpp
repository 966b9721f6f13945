// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TimingWindow.h"

#include "support/GridReading.h"
#include "support/ModalWatcher.h"
#include "support/StoreTestKit.h"
#include "ui/grid/Grid.h"
#include "ui/history/DayBar.h"
#include "ui/history/uTaskLog.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTimeEdit>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {

// Opens the main window at a chosen time, moves its history from day to day and checks that the
// day shown, the date field, the rows and the day's total agree after each move. Each test makes
// its own History, which fills a store from a seed, activates the window and finds the controls of
// the day bar. Tests move time on by setting the clock or by ticks of a given length, so totals
// can be compared to the second. The default seed gives each day an entry of another length, so a
// duration tells which day is on view.
constexpr qint64 kMinute = 60 * 1000;
// With this as the present, today is the last day of the table below: there is no next day to go
// to, and one step back crosses the end of a year.
const QDateTime kNewYearsNoon = At(2027, 1, 1, 12, 0);

// One entry at 10:00 on each day of the table, as many minutes long as the day is told by.
const QList<std::pair<QDate, int>> kDays{ { QDate(2024, 2, 28), 1 }, { QDate(2024, 2, 29), 2 },
    { QDate(2026, 11, 30), 3 }, { QDate(2026, 12, 1), 4 }, { QDate(2026, 12, 31), 5 }, { QDate(2027, 1, 1), 6 } };

// The minutes become the minute of the end time, so 28 February 2024 gets an entry from 10:00 to
// 10:01 and 1 January 2027 one from 10:00 to 10:06. A day in the table can therefore have 59
// minutes at most.
void OneEntryADay(TVelorinDataBase& dataBase)
{
    TimingWindow::TwoProjects(dataBase);
    for (const auto& [day, minutes] : kDays)
        dataBase.InsertTaskLog(1, 1, QDateTime(day, QTime(10, 0)), QDateTime(day, QTime(10, minutes)));
}

// Padded to two digits, 3 gives 00:03:00 and 16 gives 00:16:00. Nothing is carried into the hours,
// so it serves for less than an hour only.
QString Minutes(int minutes)
{
    return QStringLiteral("00:%1:00").arg(minutes, 2, 10, QLatin1Char('0'));
}

// The main window with the keyboard, its history at hand.
struct History {
    explicit History(const QDateTime& now, const TimingWindow::Seed& seed = OneEntryADay)
        : w(now, seed)
    {
        // Keyboard focus belongs to the active window, and the tests send keys. If activation
        // takes too long the test goes on, and the warning helps to explain what fails after it.
        QApplication::setActiveWindow(&w.Main());
        if (!QTest::qWaitForWindowActive(&w.Main()))
            qWarning("the main window did not become active");
    }
    TfrmTaskLog& panel() { return w.TaskLog(); }
    Grid& grid() { return w.HistoryGrid(); }
    DayBar& bar() { return *panel().findChild<DayBar*>(QStringLiteral("panDayBar")); }
    // The name must be that of a direct child of the bar, and T its class or a base of it, since
    // the pointer is dereferenced at once. That is why a test can ask for any of the buttons as a
    // QAbstractButton.
    template <class T> T& Control(const char* name)
    {
        return *bar().findChild<T*>(QLatin1String(name), Qt::FindDirectChildrenOnly);
    }
    QDate FieldDay() { return Control<QDateEdit>("dpDay").date(); }
    QString Total() { return Control<QLabel>("lblDayTotal").text(); }
    // Sends the keys to the history grid, as if the user were working there, and takes the
    // combination apart because keyClick wants key and modifiers separately.
    void Press(QKeyCombination keys) { QTest::keyClick(&grid(), keys.key(), keys.keyboardModifiers()); }
    TimingWindow w;
};

} // namespace

class HistoryDaysTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void dayBarSteps_data();
    void dayBarSteps();
    void datePickedInTheField();
    void keysActOnlyWhileTheHistoryIsShown();
    void totalsCaptionGivesWayWhenNarrow();
    void midnightFollowsOnlyAViewOfToday_data();
    void midnightFollowsOnlyAViewOfToday();
    void midnightTimerWakesJustAfterMidnight();
    void runningEntryShowsOnItsDayOnly();
    void dayTotalOfARunAcrossMidnight();
    void dayTotalShowsAllItsHours();
    void pastDayEntriesAreAddedEditedAndDeleted();
    void showDaySelectsTheEntry();
    void unreadableDayKeepsTheDayShown();

private:
    // Lives as long as the test object, so the folder is there for all the tests and is removed
    // after the last one.
    QTemporaryDir m_config;
};

void HistoryDaysTest::initTestCase()
{
    // Set before the first window is opened, so that settings are looked up in the temporary
    // folder and the user's own stay as they are.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void HistoryDaysTest::dayBarSteps_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<QString>("control"); // a button of the bar, or "keys"
    QTest::addColumn<QKeyCombination>("keys");
    QTest::addColumn<QDate>("shown");
    const QKeyCombination left(Qt::AltModifier, Qt::Key_Left);
    const QKeyCombination right(Qt::AltModifier, Qt::Key_Right);
    const QKeyCombination home(Qt::AltModifier, Qt::Key_Home);
    // Fills the column in the rows that click a button; the keys are read only where the control
    // is "keys".
    const QKeyCombination none;
    QTest::newRow("previous, over a year's end") << QDate(2027, 1, 1) << "btPrevDay" << none << QDate(2026, 12, 31);
    QTest::newRow("Alt+Left, over a month's end") << QDate(2026, 12, 1) << "keys" << left << QDate(2026, 11, 30);
    QTest::newRow("next, over a month's end") << QDate(2026, 11, 30) << "btNextDay" << none << QDate(2026, 12, 1);
    QTest::newRow("Alt+Right, over a year's end to today")
        << QDate(2026, 12, 31) << "keys" << right << QDate(2027, 1, 1);
    QTest::newRow("Alt+Right, to a leap day") << QDate(2024, 2, 28) << "keys" << right << QDate(2024, 2, 29);
    // Today is the last day that can be shown, so the expected day is the one the step started
    // from.
    QTest::newRow("Alt+Right stops at today") << QDate(2027, 1, 1) << "keys" << right << QDate(2027, 1, 1);
    QTest::newRow("Today") << QDate(2024, 2, 29) << "btToday" << none << QDate(2027, 1, 1);
    QTest::newRow("Alt+Home") << QDate(2026, 11, 30) << "keys" << home << QDate(2027, 1, 1);
}

void HistoryDaysTest::dayBarSteps()
{
    QFETCH(QDate, from);
    QFETCH(QString, control);
    QFETCH(QKeyCombination, keys);
    QFETCH(QDate, shown);
    History h(kNewYearsNoon);
    h.panel().ShowDay(from);
    // Makes sure that the start is the day asked for; otherwise a step that does nothing could
    // pass for one that arrived.
    QCOMPARE(h.FieldDay(), from);
    if (control == QLatin1String("keys"))
        h.Press(keys);
    else
        QTest::mouseClick(&h.Control<QAbstractButton>(qPrintable(control)), Qt::LeftButton);

    QCOMPARE(h.panel().ShownDay(), shown);
    QCOMPARE(h.FieldDay(), shown);
    // The day must be in the table, as the search result is used without a test for the end. For
    // 31 December 2026 it gives 5, so the row and the total must both read 00:05:00.
    const int minutes
        = std::find_if(kDays.begin(), kDays.end(), [&](const auto& d) { return d.first == shown; })->second;
    QCOMPARE(ShownRows(h.grid()), 1);
    QCOMPARE(ShownText(h.grid(), 1, 0), Minutes(minutes));
    QCOMPARE(h.Total(), Minutes(minutes));
    // The button for the next day is open on past days only, by the same rule that stops Alt+Right
    // at today.
    QCOMPARE(h.Control<QToolButton>("btNextDay").isEnabled(), shown < kNewYearsNoon.date());
}

void HistoryDaysTest::datePickedInTheField()
{
    History h(kNewYearsNoon);
    QDateEdit& field = h.Control<QDateEdit>("dpDay");
    field.setDate(QDate(2026, 11, 30));
    QCOMPARE(h.panel().ShownDay(), QDate(2026, 11, 30));
    QCOMPARE(h.Total(), Minutes(3));
    // No day after today: the field stops at today.
    field.setDate(QDate(2027, 3, 1));
    // The field goes to today and does not just refuse the date: a refusal would have left 30
    // November on view.
    QCOMPARE(h.panel().ShownDay(), QDate(2027, 1, 1));
    QCOMPARE(field.date(), QDate(2027, 1, 1));
}

void HistoryDaysTest::keysActOnlyWhileTheHistoryIsShown()
{
    History h(kNewYearsNoon);
    auto* tabs = h.w.Find<QTabWidget>("pageTaskLog");
    tabs->setCurrentIndex(1);
    // Sent to the main window and not to the grid, which is hidden behind the other tab. The same
    // key then works from the first tab, and moves one day only, so the earlier press was not kept
    // for later.
    QTest::keyClick(&h.w.Main(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(h.panel().ShownDay(), QDate(2027, 1, 1));
    tabs->setCurrentIndex(0);
    QTest::keyClick(&h.w.Main(), Qt::Key_Left, Qt::AltModifier);
    QCOMPARE(h.panel().ShownDay(), QDate(2026, 12, 31));
}

// A narrow history drops the words "Day total" rather than cutting the controls or the total.
void HistoryDaysTest::totalsCaptionGivesWayWhenNarrow()
{
    History h(kNewYearsNoon);
    DayBar& bar = h.bar();
    auto& caption = h.Control<QLabel>("lblDayTotalCaption");
    const int controls = bar.minimumSizeHint().width();
    bar.resize(controls, bar.height());
    QVERIFY(caption.isHidden());
    // The minimum width must be the same with and without the caption. If it grew when the caption
    // came back, the bar could no longer be made narrow enough to drop it.
    QCOMPARE(bar.minimumSizeHint().width(), controls);
    // Just enough room for the controls, the caption and the one gap between them, so this is the
    // width at which the caption has to return.
    bar.resize(controls + caption.sizeHint().width() + bar.layout()->spacing(), bar.height());
    QVERIFY(!caption.isHidden());
    QCOMPARE(bar.minimumSizeHint().width(), controls);
}

// "viewed" is the day on view half a minute before midnight and "shown" the one expected after it:
// a view of today moves on with the date, while a past day the user has chosen stays.
void HistoryDaysTest::midnightFollowsOnlyAViewOfToday_data()
{
    QTest::addColumn<QDate>("viewed");
    QTest::addColumn<bool>("timing"); // noticed by the tick, else by the panel's timer
    QTest::addColumn<QDate>("shown");
    const QDate today(2026, 12, 31), past(2026, 12, 1);
    QTest::newRow("today, noticed by the timer") << today << false << QDate(2027, 1, 1);
    QTest::newRow("today, noticed by the tick") << today << true << QDate(2027, 1, 1);
    QTest::newRow("a past day, noticed by the timer") << past << false << past;
    QTest::newRow("a past day, noticed by the tick") << past << true << past;
}

void HistoryDaysTest::midnightFollowsOnlyAViewOfToday()
{
    QFETCH(QDate, viewed);
    QFETCH(bool, timing);
    QFETCH(QDate, shown);
    History h(At(2026, 12, 31, 23, 59, 30));
    h.panel().ShowDay(viewed);
    // Started before the clock is moved, so that an entry is running when midnight passes.
    if (timing)
        h.w.ClickStart(QStringLiteral("Read"));
    h.w.clock.Set(At(2027, 1, 1, 0, 0, 0, 50));
    // A tick of no length notices the new date without adding time to the clock. Without a running
    // entry the panel is asked directly, so the test need not wait for the real timer.
    if (timing)
        h.w.Tick(0);
    else
        h.panel().FollowToday();

    QCOMPARE(h.panel().ShownDay(), shown);
    QCOMPARE(h.FieldDay(), shown);
    const int minutes
        = std::find_if(kDays.begin(), kDays.end(), [&](const auto& d) { return d.first == shown; })->second;
    // RowShowing gives the row that holds the text, so 0 means that the entry of the expected day
    // is the first row.
    QCOMPARE(RowShowing(h.grid(), 1, Minutes(minutes)), 0);
    // The new today can be reached from a day that stayed.
    QCOMPARE(h.Control<QToolButton>("btNextDay").isEnabled(), shown != QDate(2027, 1, 1));
}

// The timer wakes the panel just after midnight, and at most five minutes apart before, so that a
// sleep over midnight is noticed soon after.
void HistoryDaysTest::midnightTimerWakesJustAfterMidnight()
{
    // At 23:59:30 midnight is 30,000 ms away, and 50 ms more put the waking just past it: 30,050.
    // At noon it is twelve hours away, so the limit of 300,000 ms applies.
    for (const auto& [now, interval] :
        { std::pair{ At(2026, 12, 31, 23, 59, 30), 30'050 }, std::pair{ At(2026, 12, 31, 12, 0), 5 * 60'000 } }) {
        History h(now);
        const auto* timer = h.panel().findChild<QTimer*>(QStringLiteral("tmMidnight"));
        QVERIFY(timer->isActive());
        QCOMPARE(timer->interval(), interval);
    }
}

void HistoryDaysTest::runningEntryShowsOnItsDayOnly()
{
    History h(kNewYearsNoon);
    h.panel().ShowDay(QDate(2026, 12, 31));
    // Started while another day is shown: not on that day.
    h.w.ClickStart(QStringLiteral("Read"));
    h.w.Tick(10 * kMinute);
    QCOMPARE(ShownRows(h.grid()), 1);
    // A dash in column 3 marks the running entry, and -1 means that no row has one. The total must
    // stay at the five minutes of 31 December, without the ten that are running.
    QCOMPARE(RowShowing(h.grid(), 3, QStringLiteral("-")), -1);
    QCOMPARE(h.Total(), Minutes(5));

    // On its own day it shows at once with its time so far, and counts in the day's total.
    h.Press(QKeyCombination(Qt::AltModifier, Qt::Key_Home));
    QCOMPARE(ShownRows(h.grid()), 2);
    QCOMPARE(ShownText(h.grid(), 3, 0), QStringLiteral("-"));
    QCOMPARE(ShownText(h.grid(), 1, 0), Minutes(10));
    // The six minutes of the seeded entry and the ten of the running one. The next tick adds a
    // minute to the total without another change of day.
    QCOMPARE(h.Total(), Minutes(16));
    h.w.Tick(kMinute);
    QCOMPARE(h.Total(), Minutes(17));
}

void HistoryDaysTest::dayTotalOfARunAcrossMidnight()
{
    // Seeded without entries, so each row and each second of the totals below comes from the run
    // itself.
    History h(At(2026, 12, 31, 23, 30), TimingWindow::TwoProjects);
    h.w.ClickStart(QStringLiteral("Read"));
    h.w.Tick(60 * kMinute); // 00:30 on New Year's Day: the view moved on
    QCOMPARE(h.panel().ShownDay(), QDate(2027, 1, 1));
    // The entry is still running, but it started the day before, so the new day has neither a row
    // nor any time yet.
    QCOMPARE(ShownRows(h.grid()), 0);
    QCOMPARE(h.Total(), QStringLiteral("00:00:00"));

    // The run belongs to the day it started on, which counts it up to its last moment only.
    h.Press(QKeyCombination(Qt::AltModifier, Qt::Key_Left));
    // The row shows the full hour since 23:30, but the total counts only up to 23:59:59, which
    // makes 29 minutes and 59 seconds.
    QCOMPARE(ShownText(h.grid(), 1, 0), QStringLiteral("01:00:00"));
    QCOMPARE(h.Total(), QStringLiteral("00:29:59"));

    // Stopped, it is split at midnight: each day keeps its own piece.
    h.w.ClickStop(QStringLiteral("Read"));
    // The first piece runs from 23:30:00 to 23:59:59 and the second from 00:00:00 to 00:30:00.
    // Together they are one second short of the hour, because the first ends at the last second of
    // its day.
    QCOMPARE(ShownText(h.grid(), 1, 0), QStringLiteral("00:29:59"));
    QCOMPARE(h.Total(), QStringLiteral("00:29:59"));
    h.Press(QKeyCombination(Qt::AltModifier, Qt::Key_Right));
    QCOMPARE(ShownRows(h.grid()), 1);
    QCOMPARE(ShownText(h.grid(), 1, 0), QStringLiteral("00:30:00"));
    QCOMPARE(h.Total(), QStringLiteral("00:30:00"));
}

void HistoryDaysTest::dayTotalShowsAllItsHours()
{
    History h(kNewYearsNoon, [](TVelorinDataBase& dataBase) {
        TimingWindow::TwoProjects(dataBase);
        dataBase.InsertTaskLog(1, 1, At(2026, 12, 30, 0, 0), At(2026, 12, 30, 13, 0));
        dataBase.InsertTaskLog(2, 1, At(2026, 12, 30, 10, 0), At(2026, 12, 30, 23, 30));
    });
    h.panel().ShowDay(QDate(2026, 12, 30));
    // 13 hours and 13 and a half make 26:30. The total does not start again at 24 hours, and the
    // time from 10:00 to 13:00, when the entries overlap, counts for both.
    QCOMPARE(h.Total(), QStringLiteral("26:30:00"));
}

void HistoryDaysTest::pastDayEntriesAreAddedEditedAndDeleted()
{
    History h(kNewYearsNoon);
    const QDate day(2026, 11, 30);
    h.panel().ShowDay(day);
    // The task selected here is the one that gets the new entry, and its name is used below to
    // find the row.
    h.w.TaskGrid().SelectRowOrNone(RowShowing(h.w.TaskGrid(), 0, QStringLiteral("Ship")));

    // Added: the dialog starts on the day shown, at the time of day it is now.
    QDate startDay, endDay;
    ModalWatcher dialogs;
    // Has to be set up before the click, which returns only once the dialog is closed. The dates
    // are copied out because the dialog cannot be relied on after that.
    dialogs.Expect([&](QDialog& dialog) {
        startDay = dialog.findChild<QDateEdit*>(QStringLiteral("dpStartDate"))->date();
        endDay = dialog.findChild<QDateEdit*>(QStringLiteral("dpEndDate"))->date();
        ClickIn(dialog, "btApply");
    });
    QTest::mouseClick(h.w.Find<QPushButton>("btAddTaskLog"), Qt::LeftButton);
    QCOMPARE(startDay, day);
    QCOMPARE(endDay, day);
    QCOMPARE(h.panel().ShownDay(), day);
    QCOMPARE(ShownRows(h.grid()), 2);
    const int added = RowShowing(h.grid(), 0, QStringLiteral("Ship"));
    // The new entry covers the ten minutes up to the present time of day, noon, but on the day
    // shown and not on today. With the seeded three minutes the total becomes 13.
    QCOMPARE(h.w.Entries().last().start, QDateTime(day, QTime(11, 50)));
    QCOMPARE(h.w.Entries().last().end, QDateTime(day, QTime(12, 0)));
    QCOMPARE(h.Total(), QStringLiteral("00:13:00"));

    // Edited: its end moves on by half an hour.
    h.grid().SelectRowOrNone(added);
    dialogs.Expect([&](QDialog& dialog) {
        dialog.findChild<QTimeEdit*>(QStringLiteral("dpEndTime"))->setTime(QTime(12, 30));
        ClickIn(dialog, "btApply");
    });
    QTest::mouseClick(h.w.Find<QPushButton>("btEditTaskLog"), Qt::LeftButton);
    QCOMPARE(h.w.Entries().last().end, QDateTime(day, QTime(12, 30)));
    // From 11:50 to 12:30 is 40 minutes, and the seeded entry adds 3.
    QCOMPARE(h.Total(), QStringLiteral("00:43:00"));

    // Deleted, after the question.
    h.grid().SelectRowOrNone(RowShowing(h.grid(), 0, QStringLiteral("Ship")));
    dialogs.Expect(ModalWatcher::Click(QMessageBox::Yes));
    QTest::mouseClick(h.w.Find<QPushButton>("btDeleteTaskLog"), Qt::LeftButton);
    // As many entries as were seeded, so the deletion took one and no more.
    QCOMPARE(h.w.Entries().size(), kDays.size());
    QCOMPARE(h.panel().ShownDay(), day);
    QCOMPARE(ShownRows(h.grid()), 1);
    QCOMPARE(h.Total(), Minutes(3));
}

void HistoryDaysTest::showDaySelectsTheEntry()
{
    History h(kNewYearsNoon, [](TVelorinDataBase& dataBase) {
        TimingWindow::TwoProjects(dataBase);
        for (int hour = 1; hour <= 9; ++hour)
            dataBase.InsertTaskLog(1, 1, At(2026, 6, 15, hour, 0), At(2026, 6, 15, hour, 30));
    });
    h.panel().ShowDay(QDate(2026, 6, 15), 2); // the 2:00 entry, the last row but one
    QCOMPARE(h.panel().ShownDay(), QDate(2026, 6, 15));
    // The newest entry comes first: 9:00 is row 0 and 1:00 is row 8, so entry 2, which starts at
    // 2:00, is row 7.
    QCOMPARE(h.grid().SelectedRow(), 7);
    h.panel().ShowDay(QDate(2026, 6, 15), 99); // no such entry there: the first row
    QCOMPARE(h.grid().SelectedRow(), 0);
}

// Another program holds the store: the step is reported, and the day shown stays whole.
void HistoryDaysTest::unreadableDayKeepsTheDayShown()
{
    History h(kNewYearsNoon);
    ModalWatcher boxes;
    // Registered before the step, as the message box waits for an answer while the key press is
    // still being handled.
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    {
        // An exclusive SQLite transaction on a second connection keeps the panel from reading the
        // day. The block sets how long it lasts: the lock goes when the connection does, at the
        // closing brace.
        SecondConnection other(h.w.dataBase.Session().DatabasePath(), QStringLiteral("BEGIN EXCLUSIVE"));
        QVERIFY(other.Locked());
        h.Press(QKeyCombination(Qt::AltModifier, Qt::Key_Left));
    }
    // One failed step gives one message, even though rows, field and total all depend on the
    // reading.
    QCOMPARE(boxes.Seen().size(), 1);
    QVERIFY(boxes.Seen().first().text.contains(QStringLiteral("database is locked")));
    QCOMPARE(h.panel().ShownDay(), QDate(2027, 1, 1));
    QCOMPARE(h.FieldDay(), QDate(2027, 1, 1));
    QCOMPARE(h.Total(), Minutes(6));
    // The step starts from the day that was kept, so it must reach 31 December; had the failed
    // step moved the panel's day unseen, this would end a day earlier.
    h.panel().ShowPreviousDay(); // with the lock gone
    QCOMPARE(h.panel().ShownDay(), QDate(2026, 12, 31));
    QCOMPARE(h.Total(), Minutes(5));
}

QTEST_MAIN(HistoryDaysTest)
#include "HistoryDaysTest.moc"
