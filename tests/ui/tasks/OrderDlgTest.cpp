// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ModalWatcher.h"
#include "support/StoreTestKit.h"
#include "support/TasksTestKit.h"
#include "ui/grid/Grid.h"
#include "ui/models/OrderModel.h"
#include "ui/models/ProjectModel.h"
#include "ui/models/TaskListModel.h"
#include "ui/tasks/uCategorySortDlg.h"
#include "ui/tasks/uTaskList.h"
#include "ui/tasks/uTaskListSortDlg.h"

#include <QLabel>
#include <QPushButton>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Drives the project and task order dialogs with mouse clicks and keys, and compares the rows they
// show with the sort orders in the database. The code and name pairs for a dialog are read from a
// task panel that is already shown, so projects, tasks and their orders have to be stored before
// the panel. Clicks on the Up and Down cells rearrange rows inside the dialog, and the database
// changes when Apply or Enter writes the positions, counted from 1. Most tests share a fixture
// struct that holds the database, the panel and the dialog together.
constexpr int kUp = OrderModel::Up;
constexpr int kDown = OrderModel::Down;

// Reads the rows from the panel's model instead of the database, so the dialog receives them in
// the order the panel shows. The cast is unchecked and relies on gridCategory holding a
// ProjectModel.
QVector<NamedCode> ProjectNames(const TfrmTaskList& panel)
{
    QVector<NamedCode> names;
    for (const CategoryRow& project : static_cast<const ProjectModel*>(panel.gridCategory->model())->Rows())
        names.append({ project.code, project.name });
    return names;
}

QVector<NamedCode> TaskNames(const TfrmTaskList& panel)
{
    QVector<NamedCode> names;
    for (const TaskLine& line : panel.Tasks().Rows())
        names.append({ line.task.code, line.task.name });
    return names;
}

// Works for the grids of the order dialogs, whose model is an OrderModel; the cast does not check
// this. The codes show which records moved, where the texts show just what is displayed.
QVector<int> Codes(const Grid& grid)
{
    return static_cast<const OrderModel*>(grid.model())->CodesInOrder();
}

QString Header(const Grid& grid, int col)
{
    return grid.model()->headerData(col, Qt::Horizontal).toString();
}

// A panel over the given projects (all ticked), and its project order dialog shown beside it.
struct ProjectOrder {
    // Projects get the codes 1, 2, 3 and so on in the order of the names. They are added before
    // the panel is shown, because the dialog's rows are copied from the panel.
    explicit ProjectOrder(const QStringList& names)
    {
        for (const QString& name : names)
            f.AddProject(name);
        panel = f.ShowPanel();
        dialog = std::make_unique<TfrmCategorySortDlg>(f.context, ProjectNames(*panel), nullptr);
        dialog->show();
    }

    Grid& DialogGrid() { return *dialog->gridCategory; }
    QStringList Shown() { return ColumnTexts(DialogGrid(), 0); }
    void Click(int col, int row) { ClickCell(DialogGrid(), col, row); }
    // Reads the database again at each call. The map is keyed by name, so the result does not
    // depend on the order of the rows, but the project names of a test have to differ.
    QMap<QString, int> StoredOrder()
    {
        QMap<QString, int> order;
        for (const CategoryRow& row : f.dataBase.CategoriesInTableOrder())
            order[row.name] = row.sortOrder;
        return order;
    }

    // Declared first so that it is destroyed last: the panel and the dialog are built on its
    // context.
    TasksFixture f;
    std::unique_ptr<TfrmTaskList> panel;
    std::unique_ptr<TfrmCategorySortDlg> dialog;
};

// Projects that were just added have sort order 0. Apply numbers from 1, so a single written
// position already breaks equality with this map.
const QMap<QString, int> kUntouched{ { u"A"_s, 0 }, { u"B"_s, 0 }, { u"C"_s, 0 }, { u"D"_s, 0 } };

} // namespace

class OrderDlgTest : public QObject {
    Q_OBJECT

private slots:
    void startsInThePanelsOrder();
    void endsDoNotMove();
    void movedTwiceDownThenApplied();
    void cancelWritesNothing();
    void failedApplyKeepsTheOldOrder();
    void escapeDoesNothingEnterApplies();
    void singleRow();
    void movedRowStaysVisible();
    void taskOrderRenumbersOnlyListedTasks();
};

void OrderDlgTest::startsInThePanelsOrder()
{
    TasksFixture f;
    for (const char* name : { "A", "B", "C" })
        f.AddProject(QLatin1String(name));
    // Codes 1, 2, 3 get the positions 2, 3, 1, so the expected order is C, A, B with the codes 3,
    // 1, 2. Creation order or alphabetical order would give A, B, C and fail.
    f.dataBase.SetCategorySortOrder(1, 2);
    f.dataBase.SetCategorySortOrder(2, 3);
    f.dataBase.SetCategorySortOrder(3, 1);
    auto panel = f.ShowPanel();
    TfrmCategorySortDlg dialog(f.context, ProjectNames(*panel), nullptr);
    dialog.show();

    QCOMPARE(ColumnTexts(*dialog.gridCategory, 0), (QStringList{ u"C"_s, u"A"_s, u"B"_s }));
    QCOMPARE(Codes(*dialog.gridCategory), (QVector<int>{ 3, 1, 2 }));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Project Order"));
    QCOMPARE(Child<QLabel>(dialog, "panTitle")->text(), QStringLiteral("Change Project Order"));
    QCOMPARE(Header(*dialog.gridCategory, 0), QStringLiteral("Project Name"));
    QCOMPARE(Header(*dialog.gridCategory, kUp), QStringLiteral("Up"));
    QCOMPARE(Header(*dialog.gridCategory, kDown), QStringLiteral("Down"));
    QCOMPARE(Child<QPushButton>(dialog, "btApply")->text(), QStringLiteral("Apply"));
    QCOMPARE(dialog.size(), QSize(343, 408));
}

void OrderDlgTest::endsDoNotMove()
{
    ProjectOrder o({ u"A"_s, u"B"_s, u"C"_s, u"D"_s });
    // Up on the first row and Down on the last have nowhere to go, so the order has to stay as it
    // was.
    o.Click(kUp, 0);
    o.Click(kDown, 3);
    QCOMPARE(o.Shown(), (QStringList{ u"A"_s, u"B"_s, u"C"_s, u"D"_s }));
    // A move that is possible follows, which proves that clicks do reach the grid: D goes from row
    // 3 to row 2 and the selection goes with it. Nothing is stored, as Apply was not pressed.
    o.Click(kUp, 3);
    QCOMPARE(o.Shown(), (QStringList{ u"A"_s, u"B"_s, u"D"_s, u"C"_s }));
    QCOMPARE(o.DialogGrid().SelectedRow(), 2);
    QCOMPARE(o.StoredOrder(), kUntouched);
}

void OrderDlgTest::movedTwiceDownThenApplied()
{
    ProjectOrder o({ u"A"_s, u"B"_s, u"C"_s, u"D"_s });
    // The second click aims at row 1 because A is there after the first: A B C D becomes B A C D,
    // then B C A D.
    o.Click(kDown, 0);
    o.Click(kDown, 1);
    QCOMPARE(o.Shown(), (QStringList{ u"B"_s, u"C"_s, u"A"_s, u"D"_s }));
    QCOMPARE(o.DialogGrid().SelectedRow(), 2);
    QCOMPARE(Codes(o.DialogGrid()), (QVector<int>{ 2, 3, 1, 4 }));

    QTest::mouseClick(Child<QPushButton>(*o.dialog, "btApply"), Qt::LeftButton);
    QCOMPARE(o.dialog->result(), int(QDialog::Accepted));
    // The stored number is the row plus one: B in row 0 gets 1, C gets 2, A in row 2 gets 3 and D
    // gets 4.
    QCOMPARE(o.StoredOrder(), (QMap<QString, int>{ { u"A"_s, 3 }, { u"B"_s, 1 }, { u"C"_s, 2 }, { u"D"_s, 4 } }));
}

void OrderDlgTest::cancelWritesNothing()
{
    ProjectOrder o({ u"A"_s, u"B"_s, u"C"_s, u"D"_s });
    // Both moves take effect in the dialog, giving B A D C, so there is something to lose when it
    // is closed.
    o.Click(kDown, 0);
    o.Click(kUp, 3);
    QTest::mouseClick(Child<QPushButton>(*o.dialog, "btClose"), Qt::LeftButton);
    QCOMPARE(o.dialog->result(), int(QDialog::Rejected));
    QCOMPARE(o.StoredOrder(), kUntouched);
}

// The third position cannot be written: the two before it are not kept either, the failure is
// reported and the dialog stays open.
void OrderDlgTest::failedApplyKeepsTheOldOrder()
{
    ProjectOrder o({ u"A"_s, u"B"_s, u"C"_s, u"D"_s });
    // The trigger makes SQLite abort an update that sets SortOrder to 3, and its text is what the
    // error box has to show.
    QVERIFY(ExecSql(o.f.dataBase,
        u"Create Trigger NoThird Before Update On \"Category.DAT\" When New.SortOrder=3 "
        u"Begin Select Raise(Abort, 'disk full'); End"_s));
    // The order is now B A C D, so B would get 1 and A would get 2 before C fails at 3. All four
    // have to read 0 afterwards.
    o.Click(kDown, 0);
    ModalWatcher boxes;
    // The answer is queued before the click, because a modal box holds up the test until someone
    // closes it.
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    QTest::mouseClick(Child<QPushButton>(*o.dialog, "btApply"), Qt::LeftButton);
    QCOMPARE(boxes.Seen().size(), 1);
    QVERIFY(boxes.Seen().first().text.contains(u"disk full"_s));
    QVERIFY(o.dialog->isVisible());
    QCOMPARE(o.StoredOrder(), kUntouched);
}

void OrderDlgTest::escapeDoesNothingEnterApplies()
{
    ProjectOrder o({ u"A"_s, u"B"_s, u"C"_s, u"D"_s });
    // Keyboard focus takes effect in an active window, so the key presses have to wait for
    // activation.
    QVERIFY(QTest::qWaitForWindowActive(o.dialog.get()));
    o.Click(kDown, 0);
    // A plain QDialog is rejected by Escape. This one has to stay open whichever of the three
    // widgets has the focus.
    for (const char* focus : { "gridCategory", "btApply", "btClose" }) {
        auto* target = Child<QWidget>(*o.dialog, focus);
        target->setFocus();
        QTest::keyClick(target, Qt::Key_Escape);
        QVERIFY2(o.dialog->isVisible(), focus);
    }
    QCOMPARE(o.StoredOrder(), kUntouched);

    // The loop left the focus on btClose, so it goes back to the grid before Enter is tried. A was
    // moved to row 1 and is therefore stored as 2.
    o.DialogGrid().setFocus();
    QTest::keyClick(&o.DialogGrid(), Qt::Key_Return);
    QVERIFY(!o.dialog->isVisible());
    QCOMPARE(o.StoredOrder().value(u"A"_s), 2);
}

void OrderDlgTest::singleRow()
{
    ProjectOrder o({ u"A"_s });
    // With one row both clicks hit an end of the list. Apply still numbers it, so the stored 0
    // becomes 1.
    o.Click(kUp, 0);
    o.Click(kDown, 0);
    QCOMPARE(o.Shown(), QStringList{ u"A"_s });
    QTest::mouseClick(Child<QPushButton>(*o.dialog, "btApply"), Qt::LeftButton);
    QCOMPARE(o.StoredOrder().value(u"A"_s), 1);
}

// The user follows the row with the mouse: each click lands on the row where it went.
void OrderDlgTest::movedRowStaysVisible()
{
    QStringList names;
    for (int i = 1; i <= 30; ++i)
        names << QStringLiteral("P%1").arg(i);
    ProjectOrder o(names);
    const QRect viewport = o.DialogGrid().viewport()->rect();
    // P1 starts in row 0 and takes 29 steps to reach row 29, the last one. The viewport rectangle
    // stays the same while the cells scroll beneath it, so a grid that did not scroll along would
    // leave the next cell outside and the click would miss.
    for (int row = 0; row < 29; ++row) {
        QVERIFY2(viewport.contains(CellCentre(o.DialogGrid(), kDown, row)), qPrintable(QString::number(row)));
        o.Click(kDown, row);
        QCOMPARE(o.DialogGrid().SelectedRow(), row + 1);
    }
    QCOMPARE(o.Shown().last(), QStringLiteral("P1"));
    // The same 29 steps back up have to restore the order at the start, which also shows that the
    // other rows kept their sequence.
    for (int row = 29; row > 0; --row) {
        QVERIFY(viewport.contains(CellCentre(o.DialogGrid(), kUp, row)));
        o.Click(kUp, row);
    }
    QCOMPARE(o.Shown(), names);
}

void OrderDlgTest::taskOrderRenumbersOnlyListedTasks()
{
    TasksFixture f;
    f.AddProject(QStringLiteral("Ticked"));
    f.AddProject(QStringLiteral("Unticked"), false);
    f.AddTask(QStringLiteral("a"), 1);
    f.AddTask(QStringLiteral("hidden"), 2);
    f.AddTask(QStringLiteral("b"), 1);
    // Task 2 is "hidden", which belongs to the unticked project. Numbering two listed rows from 1
    // cannot produce 7, so a changed value would be noticed.
    f.dataBase.SetTaskListSortOrder(2, 7);
    auto panel = f.ShowPanel();

    TfrmTaskListSortDlg dialog(f.context, TaskNames(*panel), nullptr);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Change Task Order"));
    QCOMPARE(Header(*dialog.gridTaskList, 0), QStringLiteral("Task Name"));
    QCOMPARE(ColumnTexts(*dialog.gridTaskList, 0), (QStringList{ u"a"_s, u"b"_s }));
    // Moves "b" above "a", so Apply stores b as 1 and a as 2.
    ClickCell(*dialog.gridTaskList, kUp, 1);
    QTest::mouseClick(Child<QPushButton>(dialog, "btApply"), Qt::LeftButton);

    QMap<QString, int> order;
    // Reads the tasks of both projects from the database, since the panel leaves out those of the
    // unticked one.
    for (int project : { 1, 2 }) {
        for (const TaskRow& task : f.dataBase.TasksOfCategory(project))
            order[task.name] = task.sortOrder;
    }
    QCOMPARE(order, (QMap<QString, int>{ { u"a"_s, 2 }, { u"b"_s, 1 }, { u"hidden"_s, 7 } }));
}

// Supplies main() with a QApplication, which widgets need, and runs the private slots as tests.
// The moc file is included below because the Q_OBJECT class is defined in this source file.
QTEST_MAIN(OrderDlgTest)
#include "OrderDlgTest.moc"
