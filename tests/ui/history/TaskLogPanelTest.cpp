// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TimingWindow.h"

#include "core/formats/DateTimeText.h"
#include "support/GridReading.h"
#include "support/ModalWatcher.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridCell.h"
#include "ui/grid/GridDelegate.h"
#include "ui/history/uTaskLog.h"
#include "ui/models/TaskLogModel.h"
#include "ui/tasks/uTaskList.h"

#include <QComboBox>
#include <QDateEdit>
#include <QHeaderView>
#include <QPushButton>
#include <QScopeGuard>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QTimeEdit>

namespace {

constexpr qint64 kMinute = 60 * 1000;

// Today (17 December) at 12:00: four entries of today and one of yesterday.
void FourEntriesToday(TVelorinDataBase& dataBase)
{
    // Gives the tasks that the rows below name by code: 1 is Write and 2 is Read, both of project
    // 1, and 3 is Ship of project 2.
    TimingWindow::TwoProjects(dataBase);
    // The day before kNoon: this entry counts in the store, where five are found, but not among
    // the four rows shown.
    dataBase.InsertTaskLog(1, 1, At(2026, 12, 16, 10, 0, 0), At(2026, 12, 16, 11, 0, 0));
    dataBase.InsertTaskLog(1, 1, At(2026, 12, 17, 8, 0, 0), At(2026, 12, 17, 9, 0, 0));
    // The end carries 900 ms, so the raw difference of 1,800,900 ms has to come out as 1,800,000.
    dataBase.InsertTaskLog(2, 1, At(2026, 12, 17, 9, 30, 0), At(2026, 12, 17, 10, 0, 0, 900));
    // Start and end are equal, which still makes a row, with 00:00:00 and an empty bar.
    dataBase.InsertTaskLog(3, 2, At(2026, 12, 17, 10, 30, 0), At(2026, 12, 17, 10, 30, 0));
    dataBase.InsertTaskLog(99, 1, At(2026, 12, 17, 11, 0, 0), At(2026, 12, 17, 11, 15, 0)); // its task is gone
}

// Lies after each entry of FourEntriesToday, the last of which ends at 11:15, so a timer started
// now has the newest start.
const QDateTime kNoon = At(2026, 12, 17, 12, 0, 0);

QPushButton* Button(TimingWindow& w, const char* name)
{
    return w.Find<QPushButton>(name);
}

// Takes the column first, as ShownText does, while the model's index takes the row first; swapped
// arguments still compile.
GridCell CellOf(Grid& grid, int col, int row)
{
    return GridCell::Of(grid.model()->index(row, col));
}

const TaskLogLine& LineAt(TimingWindow& w, int row)
{
    return w.TaskLog().Entries().RowAt(row);
}

// The locale every date-time text is written in, for as long as it lives.
struct DefaultLocale {
    // The member before is initialised ahead of this body, and a default-constructed QLocale is
    // the default of that moment, so the old locale is caught before it is replaced.
    explicit DefaultLocale(const QLocale& locale) { QLocale::setDefault(locale); }
    ~DefaultLocale() { QLocale::setDefault(before); }
    const QLocale before;
};

} // namespace

// Each test builds its own TimingWindow at a fixed time, acts on it through clicks and the clock,
// and compares the grid with what the store should hold. A click that opens a modal dialog returns
// only after the dialog has closed, so the answers are queued in a ModalWatcher beforehand. A slot
// ending in _data supplies the cases of its namesake, whose QFETCH lines must match the columns by
// name and type.
class TaskLogPanelTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void timeColumnsFitTheLocalesLongestText_data();
    void timeColumnsFitTheLocalesLongestText();
    void listsTodayNewestFirst();
    void buttonStates_data();
    void buttonStates();
    void runningRowCountsAndLeads();
    void stoppedRowAgreesWithTaskPanel();
    void runningEntryIsRefused_data();
    void runningEntryIsRefused();
    void deleteAsksFirst();
    void midnightStartReadsBackAsMidnight();
    void addTakesThePanelsSelection();
    void headerClickSortsChronologically();

private:
    QTemporaryDir m_config;
};

void TaskLogPanelTest::initTestCase()
{
    // Qt Test runs this slot before the others. On Linux Qt finds user settings through
    // XDG_CONFIG_HOME, so the variable has to point at the temporary directory before the first
    // window is built.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TaskLogPanelTest::listsTodayNewestFirst()
{
    TimingWindow w(kNoon, FourEntriesToday);
    Grid& grid = w.HistoryGrid();
    QCOMPARE(ShownRows(grid), 4);
    // Newest start first: 11:00, 10:30, 09:30, 08:00. The 11:00 entry refers to task 99, which
    // does not exist, so its name is empty.
    const QStringList names{ QString(), QStringLiteral("Ship"), QStringLiteral("Read"), QStringLiteral("Write") };
    const QStringList texts{ QStringLiteral("00:15:00"), QStringLiteral("00:00:00"), QStringLiteral("00:30:00"),
        QStringLiteral("01:00:00") };
    // Percent of the longest duration shown, the 60 minutes of row 3: 15 minutes give 25, 0 give
    // 0, 30 give 50.
    const QList<int> bars{ 25, 0, 50, 100 };
    for (int row = 0; row < 4; ++row) {
        QCOMPARE(ShownText(grid, 0, row), names[row]);
        QCOMPARE(ShownText(grid, 1, row), texts[row]);
        QCOMPARE(CellOf(grid, 1, row).barValue, bars[row]);
        QCOMPARE(CellOf(grid, 1, row).barColors.bar, QColor(255, 255, 0));
        QCOMPARE(CellOf(grid, 2, row).pointSize, 7.0);
        QCOMPARE(CellOf(grid, 3, row).pointSize, 7.0);
    }
    QCOMPARE(ShownText(grid, 2, 2), DateTimeToText(At(2026, 12, 17, 9, 30, 0)));
    QCOMPARE(ShownText(grid, 3, 2), DateTimeToText(At(2026, 12, 17, 10, 0, 0)));
    QCOMPARE(LineAt(w, 2).storedMs, 1800 * 1000); // the fraction of a second is dropped
    QCOMPARE(LineAt(w, 2).entry.taskCode, 2);
    QCOMPARE(LineAt(w, 2).entry.categoryCode, 1);
    QCOMPARE(grid.model()->columnCount(), 5);
    QCOMPARE(HeaderText(grid, 1), QStringLiteral("Duration"));
}

void TaskLogPanelTest::buttonStates_data()
{
    QTest::addColumn<int>("projects");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<bool>("entry");
    QTest::addColumn<bool>("add");
    QTest::newRow("an empty store") << 0 << 0 << false << false;
    QTest::newRow("a project without tasks") << 1 << 0 << false << false;
    QTest::newRow("a project and a task") << 1 << 1 << false << true;
    QTest::newRow("an entry of a deleted task") << 0 << 0 << true << false;
}

void TaskLogPanelTest::buttonStates()
{
    QFETCH(int, projects);
    QFETCH(int, tasks);
    QFETCH(bool, entry);
    QFETCH(bool, add);
    TimingWindow w(kNoon, [&](TVelorinDataBase& dataBase) {
        if (projects > 0)
            dataBase.InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
        // The 1 is the project's code, which the first project inserted into an empty store gets;
        // a data row with a task therefore needs a project too.
        if (tasks > 0)
            dataBase.InsertTaskList(QStringLiteral("Write"), 1);
        if (entry)
            dataBase.InsertTaskLog(7, 7, At(2026, 12, 17, 9, 0, 0), At(2026, 12, 17, 9, 5, 0));
    });
    QCOMPARE(ShownRows(w.HistoryGrid()), entry ? 1 : 0);
    QCOMPARE(Button(w, "btAddTaskLog")->isEnabled(), add);
    // The test selects no row: a listed entry is enough to enable both buttons, even when its task
    // is gone.
    QCOMPARE(Button(w, "btEditTaskLog")->isEnabled(), entry);
    QCOMPARE(Button(w, "btDeleteTaskLog")->isEnabled(), entry);
}

void TaskLogPanelTest::runningRowCountsAndLeads()
{
    TimingWindow w(kNoon, [](TVelorinDataBase& dataBase) {
        TimingWindow::TwoProjects(dataBase);
        dataBase.InsertTaskLog(2, 1, At(2026, 12, 17, 9, 0, 0), At(2026, 12, 17, 10, 0, 0));
    });
    w.ClickStart(QStringLiteral("Write"));
    Grid& grid = w.HistoryGrid();
    QCOMPARE(ShownRows(grid), 2);
    QCOMPARE(ShownText(grid, 0, 0), QStringLiteral("Write"));
    QCOMPARE(ShownText(grid, 2, 0), DateTimeToText(kNoon));
    QCOMPARE(ShownText(grid, 3, 0), QStringLiteral("-"));

    // 30 of 60 minutes make the running bar 50, and the stopped row remains the longest at 100.
    w.Tick(30 * kMinute);
    QCOMPARE(ShownText(grid, 1, 0), QStringLiteral("00:30:00"));
    QCOMPARE(CellOf(grid, 1, 0).barValue, 50);
    QCOMPARE(CellOf(grid, 1, 0).barColors.bar, QColor(255, 128, 128));
    QCOMPARE(CellOf(grid, 1, 0).barColors.textOverBar, QColor(255, 255, 255));
    QCOMPARE(CellOf(grid, 1, 0).barColors.textOverRest, QColor(255, 128, 128));
    QCOMPARE(CellOf(grid, 1, 1).barValue, 100);
    QCOMPARE(CellOf(grid, 1, 1).barColors.bar, QColor(255, 255, 0));

    // Ticks add up: 30 + 90 = 120 minutes. The running row is now the longest, so the stopped hour
    // falls from 100 to 60 / 120 = 50; its bar has to be worked out again although its own
    // duration stayed the same.
    w.Tick(90 * kMinute);
    QCOMPARE(CellOf(grid, 1, 0).barValue, 100);
    QCOMPARE(CellOf(grid, 1, 1).barValue, 50);
}

// The store keeps milliseconds; the row's duration is the stored end minus the stored start with
// the fraction dropped, after the stop as after a reload, and the task panel counts the same.
// (12:00:00.700 to 12:01:32.300 is 91.6 s: the whole-second texts would say 92.)
void TaskLogPanelTest::stoppedRowAgreesWithTaskPanel()
{
    TimingWindow w(At(2026, 12, 17, 12, 0, 0, 700));
    w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(91'600);
    w.ClickStop(QStringLiteral("Write"));
    Grid& grid = w.HistoryGrid();
    // LoadTaskLog fills the rows from the store again, so the second pass catches a duration that
    // was right only in memory.
    for (bool reloaded : { false, true }) {
        if (reloaded)
            w.TaskLog().LoadTaskLog();
        QCOMPARE(ShownText(grid, 2, 0), DateTimeToText(At(2026, 12, 17, 12, 0, 0)));
        QCOMPARE(ShownText(grid, 3, 0), DateTimeToText(At(2026, 12, 17, 12, 1, 32)));
        QCOMPARE(ShownText(grid, 1, 0), QStringLiteral("00:01:31"));
        QCOMPARE(ShownText(w.TaskGrid(), 3, 0), QStringLiteral("00:01:31"));
    }
}

void TaskLogPanelTest::runningEntryIsRefused_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<bool>("reload");
    QTest::addColumn<QString>("message");
    const QString modify
        = QStringLiteral("This entry belongs to the task being timed.\r\nStop the task before editing it.");
    const QString remove
        = QStringLiteral("This entry belongs to the task being timed.\r\nStop the task before deleting it.");
    QTest::newRow("Edit") << "btEditTaskLog" << false << modify;
    QTest::newRow("Delete") << "btDeleteTaskLog" << false << remove;
    QTest::newRow("Edit after a reload") << "btEditTaskLog" << true << modify;
    QTest::newRow("Delete after a reload") << "btDeleteTaskLog" << true << remove;
}

void TaskLogPanelTest::runningEntryIsRefused()
{
    QFETCH(QString, button);
    QFETCH(bool, reload);
    QFETCH(QString, message);
    TimingWindow w(kNoon, FourEntriesToday);
    w.ClickStart(QStringLiteral("Read"));
    w.Tick(kMinute);
    if (reload)
        w.TaskLog().LoadTaskLog();
    Grid& grid = w.HistoryGrid();
    // Looked up by entry code, and after the reload, because a row number found earlier need not
    // hold once the rows have been rebuilt.
    const int row = w.TaskLog().Entries().RowOfEntry(w.Timing().RunningTask().TaskLogCode);
    QCOMPARE(ShownText(grid, 3, row), QStringLiteral("-"));
    grid.SelectRowOrNone(row);

    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    QTest::mouseClick(w.Find<QPushButton>(qPrintable(button)), Qt::LeftButton);
    QCOMPARE(boxes.Seen().size(), 1);
    QCOMPARE(boxes.Seen().first().text, message);
    QCOMPARE(boxes.Seen().first().icon, QMessageBox::Information);
    QCOMPARE(w.Entries().size(), 6);
    // An open entry is stored with its end equal to its start, so the end is still 12:00 although
    // a minute has been ticked.
    QCOMPARE(w.Entries().last().end, kNoon);
}

void TaskLogPanelTest::deleteAsksFirst()
{
    TimingWindow w(kNoon, FourEntriesToday);
    Grid& grid = w.HistoryGrid();
    grid.SelectRowOrNone(RowShowing(grid, 0, QStringLiteral("Read")));

    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Press(Qt::Key_Return)); // the default answer
    // Answers are used in the order they were queued: the first click gets Return, which picks No,
    // and the second gets Yes.
    boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
    QTest::mouseClick(Button(w, "btDeleteTaskLog"), Qt::LeftButton);
    QCOMPARE(w.Entries().size(), 5);
    QTest::mouseClick(Button(w, "btDeleteTaskLog"), Qt::LeftButton);

    QCOMPARE(boxes.Seen().size(), 2);
    QCOMPARE(boxes.Seen().first().text, QStringLiteral("[Read] Delete this time entry?"));
    QCOMPARE(boxes.Seen().first().title, QStringLiteral("Confirm"));
    QCOMPARE(boxes.Seen().first().icon, QMessageBox::Warning);
    QCOMPARE(boxes.Seen().first().defaultButton, QMessageBox::No);
    QCOMPARE(w.Entries().size(), 4);
    // Four entries are stored but three shown, the one of 16 December being the difference.
    QCOMPARE(ShownRows(grid), 3);
    QCOMPARE(RowShowing(grid, 0, QStringLiteral("Read")), -1);
}

void TaskLogPanelTest::midnightStartReadsBackAsMidnight()
{
    TimingWindow w(kNoon, [](TVelorinDataBase& dataBase) {
        TimingWindow::TwoProjects(dataBase);
        dataBase.InsertTaskLog(3, 2, At(2026, 12, 17, 0, 0, 0), At(2026, 12, 17, 1, 30, 15));
    });
    Grid& grid = w.HistoryGrid();
    // At midnight the text is the date alone, hence the check for a colon; the dialog must still
    // come up with 00:00 although the row shows no time.
    QCOMPARE(ShownText(grid, 2, 0), DateTimeToText(At(2026, 12, 17)));
    QVERIFY(!ShownText(grid, 2, 0).contains(QLatin1Char(':')));
    grid.SelectRowOrNone(0);

    QTime shownStart;
    QDate shownDate;
    ModalWatcher dialogs;
    // The handler runs while the dialog is open, so the values are copied out here and compared
    // after it has closed.
    dialogs.Expect([&](QDialog& dialog) {
        shownStart = dialog.findChild<QTimeEdit*>(QStringLiteral("dpStartTime"))->time();
        shownDate = dialog.findChild<QDateEdit*>(QStringLiteral("dpStartDate"))->date();
        ClickIn(dialog, "btApply");
    });
    // visualRect is in viewport coordinates, so the double click goes to the viewport and not to
    // the grid itself.
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(grid.model()->index(0, 0)).center());

    QCOMPARE(shownStart, QTime(0, 0));
    QCOMPARE(shownDate, QDate(2026, 12, 17));
    QCOMPARE(w.Entries().size(), 1);
    QCOMPARE(w.Entries().first().start, At(2026, 12, 17, 0, 0, 0));
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 1, 30, 15));
}

void TaskLogPanelTest::addTakesThePanelsSelection()
{
    TimingWindow w(kNoon);
    w.TaskList().gridCategory->SelectRowOrNone(0); // Alpha, while the task is of Beta
    w.TaskGrid().SelectRowOrNone(RowShowing(w.TaskGrid(), 0, QStringLiteral("Ship")));

    QString project, task;
    ModalWatcher dialogs;
    dialogs.Expect([&](QDialog& dialog) {
        project = dialog.findChild<QComboBox*>(QStringLiteral("cbCategoryName"))->currentText();
        task = dialog.findChild<QComboBox*>(QStringLiteral("cbTaskName"))->currentText();
        ClickIn(dialog, "btApply");
    });
    QTest::mouseClick(Button(w, "btAddTaskLog"), Qt::LeftButton);

    QCOMPARE(project, QStringLiteral("Beta"));
    QCOMPARE(task, QStringLiteral("Ship"));
    QCOMPARE(ShownRows(w.HistoryGrid()), 1);
    QCOMPARE(ShownText(w.HistoryGrid(), 0, 0), QStringLiteral("Ship"));
    // The dialog was applied as it opened, so ten minutes is the length it proposes.
    QCOMPARE(ShownText(w.HistoryGrid(), 1, 0), QStringLiteral("00:10:00"));
    // The task panel is refilled with the new day's total.
    QCOMPARE(
        ShownText(w.TaskGrid(), 3, RowShowing(w.TaskGrid(), 0, QStringLiteral("Ship"))), QStringLiteral("00:10:00"));
}

void TaskLogPanelTest::headerClickSortsChronologically()
{
    // In this locale "1:00:00 PM" is later than "11:00:00 AM" although its text sorts first.
    DefaultLocale english(QLocale(QLocale::English, QLocale::UnitedStates));
    // Built after the locale object and so destroyed before it: the window runs under US English
    // from start to end.
    TimingWindow w(kNoon, [](TVelorinDataBase& dataBase) {
        TimingWindow::TwoProjects(dataBase);
        dataBase.InsertTaskLog(1, 1, At(2026, 12, 17, 11, 0, 0), At(2026, 12, 17, 11, 30, 0));
        dataBase.InsertTaskLog(2, 1, At(2026, 12, 17, 9, 0, 0), At(2026, 12, 17, 9, 10, 0));
        dataBase.InsertTaskLog(3, 2, At(2026, 12, 17, 1, 0, 0), At(2026, 12, 17, 1, 5, 0));
    });
    w.clock.Set(At(2026, 12, 17, 13, 0, 0));
    w.ClickStart(QStringLiteral("Read")); // a running row on top, starting at 1:00:00 PM

    Grid& grid = w.HistoryGrid();
    QHeaderView* header = grid.horizontalHeader();
    // The middle of the section, in viewport coordinates; near an edge the press could grab the
    // resize handle instead of sorting.
    const QPoint startHeader(header->sectionViewportPosition(2) + header->sectionSize(2) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, startHeader);

    QStringList order;
    for (int row = 0; row < ShownRows(grid); ++row)
        order << ShownText(grid, 0, row);
    QCOMPARE(order.join(QLatin1Char(',')), QStringLiteral("Ship,Read,Write,Read"));
    // The running row moved with its data: the tick still finds it.
    w.Tick(kMinute);
    // Tells the two Read rows apart: the stored one lasts ten minutes, so one minute in the last
    // row is the running entry.
    QCOMPARE(ShownText(grid, 1, 3), QStringLiteral("00:01:00"));
}

void TaskLogPanelTest::timeColumnsFitTheLocalesLongestText_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("hour"); // 10 to 12 o'clock have two-digit hours in a 12-hour clock
    QTest::newRow("Korean, 10 pm") << QLocale(QLocale::Korean, QLocale::SouthKorea) << 22;
    QTest::newRow("Korean, 11 am") << QLocale(QLocale::Korean, QLocale::SouthKorea) << 11;
    QTest::newRow("US English, 12 pm") << QLocale(QLocale::English, QLocale::UnitedStates) << 12;
    QTest::newRow("German, 23 h") << QLocale(QLocale::German, QLocale::Germany) << 23;
}

void TaskLogPanelTest::timeColumnsFitTheLocalesLongestText()
{
    QFETCH(QLocale, locale);
    QFETCH(int, hour);
    const QLocale before;
    QLocale::setDefault(locale);
    // The checks leave the function by return when they fail, and the guard restores the locale
    // then too. It is declared ahead of the window, so it runs after the window is gone.
    const auto restore = qScopeGuard([&] { QLocale::setDefault(before); });
    // One minute before midnight puts the entry of each data row, the latest ending at 23:58:58,
    // in the past and on the same day.
    TimingWindow w(At(2026, 12, 17, 23, 59), [hour](TVelorinDataBase& db) {
        TimingWindow::TwoProjects(db);
        db.InsertTaskLog(1, 1, At(2026, 12, 17, hour, 38, 58), At(2026, 12, 17, hour, 58, 58));
    });
    Grid& grid = w.HistoryGrid();
    for (int col : { 2, 3 }) {
        QStyleOptionViewItem option;
        option.rect = grid.visualRect(grid.model()->index(0, col));
        option.font = grid.font();
        QVERIFY2(!GridDelegate::IsElided(option, CellOf(grid, col, 0)), qPrintable(ShownText(grid, col, 0)));
    }
}

// Supplies a main with a QApplication, which the widgets need. The moc include has to follow
// because a Q_OBJECT class defined in a .cpp file needs its meta-object code compiled in there.
QTEST_MAIN(TaskLogPanelTest)
#include "TaskLogPanelTest.moc"
