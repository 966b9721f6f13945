// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/RunningTask.h"
#include "core/tracking/TimingSession.h"
#include "support/FakeClock.h"
#include "support/ModalWatcher.h"
#include "support/TasksTestKit.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridRoles.h"
#include "ui/models/TaskListModel.h"
#include "ui/tasks/uTaskList.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Column of the tick box in the project grid, beside the name in column 1. kTotal belongs to the
// other grid, the task grid, where columns 0 to 2 hold the name, Start and Stop.
constexpr int kTick = 0;
constexpr int kTotal = 3;

// A moment on one fixed day; with no arguments it is that day's midnight. Tests whose result
// depends on the current day set a FakeClock to Today(15), so the panel totals this same day.
QDateTime Today(int hour = 0, int minute = 0, int second = 0)
{
    return At(2026, 12, 17, hour, minute, second);
}

// Four projects, each with one task: project Pn holds task Tn. The panel lists the projects in
// the order P4, P1, P2, P3 and the tasks in the order T2, T4, T1, T3.
void AddFourProjects(TasksFixture& f, const QList<bool>& ticked)
{
    // Codes are taken to follow the order of creation from 1: P1 gets code 1, and T1 is added to
    // project i + 1 = 1. The sort orders below rest on the same numbering. The list ticked needs
    // four values.
    for (int i = 0; i < 4; ++i) {
        f.AddProject(QStringLiteral("P%1").arg(i + 1), ticked[i]);
        f.AddTask(QStringLiteral("T%1").arg(i + 1), i + 1);
    }
    // The index is code - 1 and the value is the place in the list: P4 has projectOrder[3] = 1 and
    // T2 has taskOrder[1] = 1, so these come first. Both orders differ from the order of creation
    // and from each other, so a list sorted by the wrong one is noticed.
    const int projectOrder[] = { 2, 3, 4, 1 };
    const int taskOrder[] = { 3, 1, 4, 2 };
    for (int code = 1; code <= 4; ++code) {
        f.dataBase.SetCategorySortOrder(code, projectOrder[code - 1]);
        f.dataBase.SetTaskListSortOrder(code, taskOrder[code - 1]);
    }
}

QVariant Role(const Grid& grid, int col, int row, int role)
{
    return grid.model()->index(row, col).data(role);
}

QList<int> BarValues(const Grid& grid)
{
    QList<int> values;
    for (int row = 0; row < grid.model()->rowCount(); ++row)
        values << Role(grid, kTotal, row, GridRole::BarPercent).toInt();
    return values;
}

BarColors BarColorsAt(const Grid& grid, int row)
{
    const QVariant colors = Role(grid, kTotal, row, GridRole::BarColors);
    return colors.isValid() ? colors.value<BarColors>() : BarColors{};
}

bool IsRunningLook(const Grid& grid, int row)
{
    return BarColorsAt(grid, row).bar == QColor(255, 128, 128);
}

// If the model gives no colour, the result is an invalid QColor, which is not equal to black. A
// check for black therefore needs a model that supplies black itself.
QColor FontColor(const Grid& grid, int col, int row)
{
    return Role(grid, col, row, Qt::ForegroundRole).value<QColor>();
}

bool Enabled(const TfrmTaskList& panel, const char* button)
{
    return Child<QAbstractButton>(panel, button)->isEnabled();
}

} // namespace

// Drives the task panel over a filled store and reads back what its two grids show. A test puts
// projects, tasks and entries into a TasksFixture, opens the panel with ShowPanel(), then clicks,
// moves the clock or starts the timing and compares texts, bars, colours and button states. QTest
// runs a slot with a _data partner once for each row of that partner.
class TaskListPanelTest : public QObject {
    Q_OBJECT

private slots:
    void filterFollowsTheTicks_data();
    void filterFollowsTheTicks();
    void tickIsStoredAndSurvivesARestart();
    void dayTotals_data();
    void dayTotals();
    void totalsAreThoseOfTheRefillDay();
    void runningRowAndItsStop();
    void buttonStates_data();
    void buttonStates();
    void textsWithAndWithoutLanguageFile();
    void damagedColourShowsBlack();
};

void TaskListPanelTest::filterFollowsTheTicks_data()
{
    QTest::addColumn<QList<bool>>("ticked");
    QTest::addColumn<QStringList>("tasks");
    QTest::newRow("none") << QList<bool>{ false, false, false, false } << QStringList{};
    QTest::newRow("one") << QList<bool>{ false, true, false, false } << QStringList{ u"T2"_s };
    // P1, P2 and P4 are ticked. Dropping T3 from the tasks' order leaves T2, T4, T1; following the
    // projects' order would give T4, T1, T2 instead.
    QTest::newRow("three, in the tasks' order")
        << QList<bool>{ true, true, false, true } << QStringList{ u"T2"_s, u"T4"_s, u"T1"_s };
}

void TaskListPanelTest::filterFollowsTheTicks()
{
    QFETCH(QList<bool>, ticked);
    QFETCH(QStringList, tasks);
    TasksFixture f;
    AddFourProjects(f, ticked);
    auto panel = f.ShowPanel();

    QCOMPARE(ColumnTexts(*panel->gridCategory, 1), (QStringList{ u"P4"_s, u"P1"_s, u"P2"_s, u"P3"_s }));
    QCOMPARE(ColumnTexts(*panel->gridTaskList, 0), tasks);
}

void TaskListPanelTest::tickIsStoredAndSurvivesARestart()
{
    TasksFixture f;
    AddFourProjects(f, { true, false, false, false });
    {
        auto panel = f.ShowPanel();
        // Rows count in the shown order P4, P1, P2, P3, so row 3 is P3 and row 1 is P1.
        ClickCell(*panel->gridCategory, kTick, 3); // P3 on
        QCOMPARE(ColumnTexts(*panel->gridTaskList, 0), (QStringList{ u"T1"_s, u"T3"_s }));
        ClickCell(*panel->gridCategory, kTick, 1); // P1 off
        QCOMPARE(ColumnTexts(*panel->gridTaskList, 0), QStringList{ u"T3"_s });
        // Row 0 is P4; had this click ticked it, T4 would appear before T3.
        ClickCell(*panel->gridCategory, 1, 0); // the name beside a box ticks nothing
        QCOMPARE(ColumnTexts(*panel->gridTaskList, 0), QStringList{ u"T3"_s });
    }

    // A second database object on the same folder has to read the ticks from the store, so state
    // kept by the first one cannot make the test pass.
    TVelorinDataBase reopened(QStringLiteral("Reopened"));
    reopened.Session().OpenSession(f.app.Path());
    f.context.DataBase = &reopened;
    auto panel = f.ShowPanel();
    QList<bool> ticks;
    for (int row = 0; row < 4; ++row)
        ticks << (Role(*panel->gridCategory, kTick, row, Qt::CheckStateRole).toInt() == Qt::Checked);
    QCOMPARE(ticks, (QList<bool>{ false, false, false, true }));
    QCOMPARE(ColumnTexts(*panel->gridTaskList, 0), QStringList{ u"T3"_s });
}

void TaskListPanelTest::dayTotals_data()
{
    QTest::addColumn<QList<qint64>>("seconds"); // each task's total today
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QList<int>>("bars");
    QTest::newRow("nothing today") << QList<qint64>{ 0, 0 } << QStringList{ u"00:00:00"_s, u"00:00:00"_s }
                                   << QList<int>{ 0, 0 };
    // A bar is the percentage of the longest total in the list: 3600 / 10800 gives 33, and the
    // longest itself 100.
    QTest::newRow("one and three hours") << QList<qint64>{ 3600, 10800 } << QStringList{ u"01:00:00"_s, u"03:00:00"_s }
                                         << QList<int>{ 33, 100 };
    QTest::newRow("25 hours show all their hours, not what exceeds the day")
        << QList<qint64>{ 25 * 3600, 45000 } << QStringList{ u"25:00:00"_s, u"12:30:00"_s } << QList<int>{ 100, 50 };
    // Against the longest total of 200, the values 1, 3 and 5 are 0.5, 1.5 and 2.5 percent, which
    // become 0, 2 and 2. Rounding halves up would give 1, 2 and 3.
    QTest::newRow("halves go to the even neighbour")
        << QList<qint64>{ 1, 3, 5, 200 } << QStringList{ u"00:00:01"_s, u"00:00:03"_s, u"00:00:05"_s, u"00:03:20"_s }
        << QList<int>{ 0, 2, 2, 100 };
}

void TaskListPanelTest::dayTotals()
{
    QFETCH(QList<qint64>, seconds);
    QFETCH(QStringList, texts);
    QFETCH(QList<int>, bars);
    // At 15:00 the entries made below are over: they start at 01:00 and last at most 12 hours, so
    // they also stay within the day. A task of 25 hours gets entries of 12, 12 and 1 hour; a task
    // of 0 seconds gets none.
    FakeClock clock(Today(15));
    TasksFixture f;
    f.AddProject(QStringLiteral("P"));
    for (int i = 0; i < seconds.size(); ++i) {
        const int task = f.AddTask(QStringLiteral("T%1").arg(i), 1);
        // Entries may overlap: a day can hold more than 24 hours of them.
        for (qint64 left = seconds[i]; left > 0; left -= 12 * 3600)
            f.AddEntry(task, Today(1), std::min<qint64>(left, 12 * 3600));
    }
    auto panel = f.ShowPanel();

    QCOMPARE(ColumnTexts(*panel->gridTaskList, kTotal), texts);
    QCOMPARE(BarValues(*panel->gridTaskList), bars);
}

void TaskListPanelTest::totalsAreThoseOfTheRefillDay()
{
    FakeClock clock(Today(15));
    TasksFixture f;
    f.AddProject(QStringLiteral("P"));
    f.AddTask(QStringLiteral("T"), 1);
    f.AddEntry(1, Today().addSecs(-3600), 1800); // yesterday
    // Midnight belongs to the day it begins: this entry counts and the one at the next midnight
    // does not, which leaves 60 seconds.
    f.AddEntry(1, Today(0, 0, 0), 60);
    f.AddEntry(1, Today(23, 59, 59).addSecs(1), 3600); // the next day
    auto panel = f.ShowPanel();
    QCOMPARE(ColumnTexts(*panel->gridTaskList, kTotal), QStringList{ u"00:01:00"_s });

    // The next day has come, but an update of the running time does not move the totals to it.
    // RefreshTasks() does, and then the entry of 3600 seconds is the one counted.
    clock.Set(Today(15).addDays(1));
    panel->ShowRunningTime(1000);
    QCOMPARE(ColumnTexts(*panel->gridTaskList, kTotal), QStringList{ u"00:01:00"_s });
    panel->RefreshTasks();
    QCOMPARE(ColumnTexts(*panel->gridTaskList, kTotal), QStringList{ u"01:00:00"_s });
}

void TaskListPanelTest::runningRowAndItsStop()
{
    FakeClock clock(Today(15));
    TasksFixture f;
    f.AddProject(QStringLiteral("P"));
    f.AddTask(QStringLiteral("Done"), 1);
    f.AddTask(QStringLiteral("Running"), 1);
    f.AddEntry(1, Today(9), 3600);
    auto panel = f.ShowPanel();
    Grid& grid = *panel->gridTaskList;
    QCOMPARE(panel->Tasks().RowOfTask(2), 1);
    QCOMPARE(panel->Tasks().RowOfTask(99), -1);

    // A start selects the row and gives it the running look at once.
    f.timing.Start({ 2, 1, QStringLiteral("Running") });
    QCOMPARE(panel->SelectedTaskRow(), 1);
    QVERIFY(IsRunningLook(grid, 1));
    // The time shown comes from the argument, since the clock has not moved. The 999 ms are
    // dropped, and the new longest total of two hours puts the other row's bar at 3600 / 7200, or
    // 50.
    panel->ShowRunningTime(2 * 3600 * 1000 + 999);
    QCOMPARE(ColumnTexts(grid, kTotal), (QStringList{ u"01:00:00"_s, u"02:00:00"_s }));
    QCOMPARE(BarValues(grid), (QList<int>{ 50, 100 }));
    QVERIFY(!IsRunningLook(grid, 0));
    const BarColors colors = BarColorsAt(grid, 1);
    QCOMPARE(colors.rest, QColor(255, 255, 255));
    QCOMPARE(colors.textOverBar, QColor(255, 255, 255));
    QCOMPARE(colors.textOverRest, QColor(255, 128, 128));

    // The stop folds the run's whole seconds into the row's total, and the row loses the running look.
    clock.Advance((90 * 60 + 30) * 1000 + 500);
    f.timing.Stop();
    // The stop counts by the clock from the start, not from the two hours last shown: 5430
    // seconds, with the half second dropped. The other bar becomes 3600 / 5430, or 66.
    QCOMPARE(ColumnTexts(grid, kTotal), (QStringList{ u"01:00:00"_s, u"01:30:30"_s }));
    QCOMPARE(BarValues(grid), (QList<int>{ 66, 100 }));
    QVERIFY(!IsRunningLook(grid, 1));
}

void TaskListPanelTest::buttonStates_data()
{
    QTest::addColumn<int>("projects");
    QTest::addColumn<int>("tasks");
    QTest::addColumn<bool>("projectRowButtons"); // Edit and Delete of projects, Add of tasks
    QTest::addColumn<bool>("taskRowButtons"); // Edit and Delete of tasks
    QTest::newRow("no projects") << 0 << 0 << false << false;
    QTest::newRow("a project without tasks") << 1 << 0 << true << false;
    QTest::newRow("a project with a task") << 1 << 1 << true << true;
}

void TaskListPanelTest::buttonStates()
{
    QFETCH(int, projects);
    QFETCH(int, tasks);
    QFETCH(bool, projectRowButtons);
    QFETCH(bool, taskRowButtons);
    TasksFixture f;
    if (projects)
        f.AddProject(QStringLiteral("P"));
    if (tasks)
        f.AddTask(QStringLiteral("T"), 1);
    auto panel = f.ShowPanel();

    QVERIFY(Enabled(*panel, "btAddCategory"));
    QCOMPARE(Enabled(*panel, "btEditCategory"), projectRowButtons);
    QCOMPARE(Enabled(*panel, "btDeleteCategory"), projectRowButtons);
    QCOMPARE(Enabled(*panel, "btAddTaskList"), projectRowButtons);
    QCOMPARE(Enabled(*panel, "btEditTaskList"), taskRowButtons);
    QCOMPARE(Enabled(*panel, "btDeleteTaskList"), taskRowButtons);
    QCOMPARE(panel->SelectedCategoryRow(), projects ? 0 : -1);
    QCOMPARE(panel->SelectedTaskRow(), tasks ? 0 : -1);

    if (tasks == 0) {
        // With nothing to order or edit, the order buttons and double-clicks open nothing.
        ModalWatcher dialogs;
        // The project grid is tried only when it is empty: with a project in it, the order button
        // and a double-click have something to work on.
        if (projects == 0) {
            Child<QToolButton>(*panel, "btCategorySort")->click();
            QTest::mouseDClick(panel->gridCategory->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        }
        Child<QToolButton>(*panel, "btTaskListSort")->click();
        QTest::mouseDClick(panel->gridTaskList->viewport(), Qt::LeftButton, {}, QPoint(40, 10));
        QCOMPARE(dialogs.Unexpected(), 0);
    }
}

void TaskListPanelTest::textsWithAndWithoutLanguageFile()
{
    for (const auto languages : { TempAppFolder::Languages::None, TempAppFolder::Languages::Shipped }) {
        const bool builtIn = languages == TempAppFolder::Languages::None;
        TasksFixture f(languages);
        f.AddProject(QStringLiteral("P"));
        f.AddTask(QStringLiteral("T"), 1);
        auto panel = f.ShowPanel();
        // The built-in captions begin with a space and those of the language file do not, which
        // shows where a text came from. The texts checked after these two are the same in both
        // passes.
        QCOMPARE(Child<QLabel>(*panel, "panCategory")->text(), builtIn ? u" Project"_s : u"Project"_s);
        QCOMPARE(Child<QLabel>(*panel, "panTaskList")->text(), builtIn ? u" Task List"_s : u"Task List"_s);
        QCOMPARE(Child<QToolButton>(*panel, "btCategorySort")->toolTip(), QStringLiteral("Sort Order"));
        QCOMPARE(ColumnTexts(*panel->gridTaskList, 1), QStringList{ u"Start"_s });
        QCOMPARE(ColumnTexts(*panel->gridTaskList, 2), QStringList{ u"Stop"_s });
        QCOMPARE(panel->gridTaskList->model()->headerData(kTotal, Qt::Horizontal), QStringLiteral("Total Duration"));
        QCOMPARE(panel->gridCategory->model()->headerData(kTick, Qt::Horizontal), QStringLiteral("S"));
    }
}

void TaskListPanelTest::damagedColourShowsBlack()
{
    TasksFixture f;
    // The third argument is the stored colour text, and this one names no colour. The project is
    // still listed, in black, and its task T takes the same colour.
    f.AddProject(QStringLiteral("Damaged"), true, QStringLiteral("cl?"));
    f.AddProject(QStringLiteral("Red"), true, QStringLiteral("clRed"));
    f.AddTask(QStringLiteral("T"), 1);
    f.AddTask(QStringLiteral("U"), 2);
    auto panel = f.ShowPanel();
    QCOMPARE(FontColor(*panel->gridCategory, 1, 0), QColor(Qt::black));
    QCOMPARE(FontColor(*panel->gridCategory, 1, 1), QColor(Qt::red));
    QCOMPARE(FontColor(*panel->gridTaskList, 0, 0), QColor(Qt::black));
    QCOMPARE(FontColor(*panel->gridTaskList, 0, 1), QColor(Qt::red));
}

// Q_OBJECT in a .cpp file needs its moc output included after the class, as the next line does.
// QTEST_MAIN supplies main() with the application object that widgets need.
QTEST_MAIN(TaskListPanelTest)
#include "TaskListPanelTest.moc"
