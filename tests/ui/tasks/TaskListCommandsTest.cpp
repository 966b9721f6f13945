// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/FakeClock.h"
#include "support/ModalWatcher.h"
#include "support/TasksTestKit.h"
#include "ui/grid/Grid.h"
#include "ui/models/ProjectModel.h"
#include "ui/models/TaskListModel.h"
#include "ui/tasks/uTaskList.h"

#include <QComboBox>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlQuery>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// Exercises the task panel's commands from the click on a button or a cell to the reloaded grids
// and the database. A command that opens a dialog or a question is answered by a callback that was
// queued with ModalWatcher beforehand; it acts while the window is open and closes it, and the
// checks follow once the click returns. Each test builds its own fixture with a fixed clock, a
// filled database and a visible panel. The callbacks type names and press buttons, while the
// checks read the grids, their models and the stored rows.
const QString kMarkupName = QStringLiteral("<b>Fix</b> & ship");

// "Alpha" (red) with tasks "Write" and "Read", "Beta" with "Ship", listed in that order; an hour
// of "Write" today.
struct PanelFixture {
    // The codes follow the order of the calls: Alpha 1 and Beta 2, Write 1, Read 2 and Ship 3. The
    // panel is shown last, when everything it lists has been stored.
    PanelFixture()
    {
        f.AddProject(QStringLiteral("Alpha"), true, QStringLiteral("clRed"));
        f.AddProject(QStringLiteral("Beta"));
        f.dataBase.SetCategorySortOrder(1, 1);
        f.dataBase.SetCategorySortOrder(2, 2);
        f.AddTask(QStringLiteral("Write"), 1);
        f.AddTask(QStringLiteral("Read"), 1);
        f.AddTask(QStringLiteral("Ship"), 2);
        f.AddEntry(1, At(2026, 12, 17, 9), 3600);
        panel = f.ShowPanel();
    }

    // Looks the button up by its base class, so it does not matter which kind of button the panel
    // uses. Queue the answer with Expect() first if the button opens a modal window.
    void Click(const char* button) { QTest::mouseClick(Child<QAbstractButton>(*panel, button), Qt::LeftButton); }
    // The names are in column 1, as column 0 holds the tick. The task grid has its names in column
    // 0.
    QStringList Projects() const { return ColumnTexts(*panel->gridCategory, 1); }
    QStringList Tasks() const { return ColumnTexts(*panel->gridTaskList, 0); }
    // Counts entries from the start of 2000 on, a date well before the one entry the fixture adds,
    // so the count is 1 until something deletes it.
    int StoredEntries() { return f.dataBase.TaskLogsStartingFrom(At(2000, 1, 1)).size(); }

    // Declared first, so the fake time holds while the database and the panel are set up and until
    // they are gone. It is 15:00 on the day of the 9:00 entry, which makes that entry today's.
    FakeClock clock{ At(2026, 12, 17, 15) };
    TasksFixture f;
    std::unique_ptr<TfrmTaskList> panel;
};

// Clears the edit before typing, so the result is exactly the given name even when the dialog
// opened with one.
void TypeName(QDialog& dialog, const char* edit, const QString& name)
{
    auto* field = Child<QLineEdit>(dialog, edit);
    field->clear();
    QTest::keyClicks(field, name);
}

void Press(QDialog& dialog, const char* button)
{
    QTest::mouseClick(Child<QPushButton>(dialog, button), Qt::LeftButton);
}

// The cast is unchecked and relies on the panel's project grid holding a ProjectModel.
const ProjectModel& Projects(const TfrmTaskList& panel)
{
    return *static_cast<const ProjectModel*>(panel.gridCategory->model());
}

// Tells what the panel's model holds, not what the database holds.
bool Ticked(const TfrmTaskList& panel, int row)
{
    return Projects(panel).RowAt(row).selected;
}

} // namespace

class TaskListCommandsTest : public QObject {
    Q_OBJECT

private slots:
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void addProjectThenTaskUnderIt();
    void editProjectRecoloursItsTasks();
    void editTaskToUntickedProjectHidesIt();
    void cancelledDialogsChangeNothing();
    void orderDialogsReloadThePanel();
    void markupNameStaysText();
    void failedTickIsReportedAndUndone();
};

void TaskListCommandsTest::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("project");
    QTest::addColumn<bool>("yes");
    QTest::addColumn<QString>("question");
    QTest::addColumn<QStringList>("projectsAfter");
    QTest::addColumn<QStringList>("tasksAfter");
    QTest::addColumn<int>("entriesAfter");
    const QString projectQuestion
        = QStringLiteral("[Alpha] Delete this project together with its tasks and their time entries?");
    const QString taskQuestion = QStringLiteral("[Write] Delete this task together with its time entries?");
    const QStringList allProjects{ u"Alpha"_s, u"Beta"_s };
    const QStringList allTasks{ u"Write"_s, u"Read"_s, u"Ship"_s };
    QTest::newRow("project, No") << true << false << projectQuestion << allProjects << allTasks << 1;
    // Deleting Alpha takes Write and Read with it, and the single time entry too, since it belongs
    // to Write. Beta and Ship stay.
    QTest::newRow("project, Yes") << true << true << projectQuestion << QStringList{ u"Beta"_s }
                                  << QStringList{ u"Ship"_s } << 0;
    QTest::newRow("task, No") << false << false << taskQuestion << allProjects << allTasks << 1;
    // Write goes together with its time entry, so 0 entries remain, while its project and the
    // other tasks stay.
    QTest::newRow("task, Yes") << false << true << taskQuestion << allProjects << QStringList{ u"Read"_s, u"Ship"_s }
                               << 0;
}

void TaskListCommandsTest::deleteAsksFirst()
{
    QFETCH(bool, project);
    QFETCH(bool, yes);
    QFETCH(QString, question);
    QFETCH(QStringList, projectsAfter);
    QFETCH(QStringList, tasksAfter);
    QFETCH(int, entriesAfter);
    PanelFixture p;
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(yes ? QMessageBox::Yes : QMessageBox::No));
    // No row is clicked first, so the command works on the rows selected when the panel opens:
    // Alpha and Write, as the questions say.
    p.Click(project ? "btDeleteCategory" : "btDeleteTaskList");

    QCOMPARE(boxes.Seen().size(), 1);
    const SeenBox& box = boxes.Seen().first();
    QCOMPARE(box.title, QStringLiteral("Confirm"));
    QCOMPARE(box.text, question);
    QCOMPARE(box.icon, QMessageBox::Warning);
    // No is the default button, so pressing Enter without reading does not delete anything.
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QCOMPARE(p.Projects(), projectsAfter);
    QCOMPARE(p.Tasks(), tasksAfter);
    QCOMPARE(p.StoredEntries(), entriesAfter);
    // Compares the database as well, since a grid could show the right rows without the projects
    // having been deleted.
    QCOMPARE(p.f.dataBase.CategoriesInTableOrder().size(), projectsAfter.size());
}

void TaskListCommandsTest::addProjectThenTaskUnderIt()
{
    PanelFixture p;
    ModalWatcher dialogs;
    // The callback runs while the dialog is open and has to end by closing it, because p.Click()
    // waits for that.
    dialogs.Expect([](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("frmCategoryDlg"));
        TypeName(dialog, "edCategory", QStringLiteral("Gamma"));
        Press(dialog, "btApply");
    });
    p.Click("btAddCategory");
    QCOMPARE(p.Projects(), (QStringList{ u"Gamma"_s, u"Alpha"_s, u"Beta"_s })); // new projects come first
    // The new project is ticked and selected at once. The second half depends on this: the task
    // dialog offers Gamma because it is the selected project.
    QVERIFY(Ticked(*p.panel, 0));
    QCOMPARE(p.panel->SelectedCategoryRow(), 0);

    dialogs.Expect([](QDialog& dialog) {
        QCOMPARE(dialog.objectName(), QStringLiteral("frmTaskListDlg"));
        QCOMPARE(Child<QComboBox>(dialog, "cbCategoryName")->currentText(), QStringLiteral("Gamma"));
        TypeName(dialog, "edTaskName", QStringLiteral("Plan"));
        Press(dialog, "btApply");
    });
    p.Click("btAddTaskList");
    // Handled() counts over the whole test, so it covers the project dialog and the task dialog.
    QCOMPARE(dialogs.Handled(), 2);
    QCOMPARE(p.Tasks(), (QStringList{ u"Plan"_s, u"Write"_s, u"Read"_s, u"Ship"_s }));
    // Gamma is the third project and has code 3. This shows that the task was stored under it and
    // not under Alpha, which was selected at the start.
    QCOMPARE(p.panel->Tasks().RowAt(0).task.categoryCode, 3);
    QCOMPARE(p.panel->SelectedTaskRow(), 0);
}

void TaskListCommandsTest::editProjectRecoloursItsTasks()
{
    PanelFixture p;
    ModalWatcher dialogs;
    dialogs.Expect([](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Project"));
        QCOMPARE(Child<QLineEdit>(dialog, "edCategory")->text(), QStringLiteral("Alpha"));
        // click() works without opening the palette first, as the button does not have to be
        // visible for it.
        Child<QAbstractButton>(dialog, "btDefaultColor")->click();
        TypeName(dialog, "edCategory", QStringLiteral("Alpha 2"));
        Press(dialog, "btApply");
    });
    // A double click on the name cell of the first row opens the same edit dialog as the button
    // would for Alpha.
    DoubleClickCell(*p.panel->gridCategory, 1, 0);

    QCOMPARE(dialogs.Handled(), 1);
    QCOMPARE(p.Projects(), (QStringList{ u"Alpha 2"_s, u"Beta"_s }));
    QCOMPARE(Projects(*p.panel).RowAt(0).fontColor, QStringLiteral("clBlack"));
    // Row 0 is Write, a task of Alpha. Its text was red through the project, so black here means
    // that the task grid was refreshed too and not the project grid alone.
    QCOMPARE(p.panel->gridTaskList->model()->index(0, 0).data(Qt::ForegroundRole).value<QColor>(), QColor(Qt::black));
}

void TaskListCommandsTest::editTaskToUntickedProjectHidesIt()
{
    PanelFixture p;
    ClickCell(*p.panel->gridCategory, 0, 1); // Beta unticked: only Alpha's tasks
    QCOMPARE(p.Tasks(), (QStringList{ u"Write"_s, u"Read"_s }));
    // Selects Read in row 1, which the edit command below then opens.
    ClickCell(*p.panel->gridTaskList, 0, 1);

    ModalWatcher dialogs;
    dialogs.Expect([](QDialog& dialog) {
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Task"));
        QCOMPARE(Child<QLineEdit>(dialog, "edTaskName")->text(), QStringLiteral("Read"));
        auto* projects = Child<QComboBox>(dialog, "cbCategoryName");
        QCOMPARE(projects->currentText(), QStringLiteral("Alpha"));
        // Chooses Beta by its text. It has to be in the list although it is unticked.
        projects->setCurrentIndex(projects->findText(QStringLiteral("Beta")));
        Press(dialog, "btApply");
    });
    p.Click("btEditTaskList");

    QCOMPARE(dialogs.Handled(), 1);
    // Read now belongs to Beta, whose tasks are not shown, so Write is the one row left.
    QCOMPARE(p.Tasks(), QStringList{ u"Write"_s });
    // Ship and Read: the task has left the grid but not the database.
    QCOMPARE(p.f.dataBase.TasksOfCategory(2).size(), 2);
}

void TaskListCommandsTest::cancelledDialogsChangeNothing()
{
    PanelFixture p;
    ModalWatcher dialogs;
    const auto cancel = [](QDialog& dialog) {
        // Where a dialog has a line edit, some text is typed into it first, so that Cancel has a
        // change to throw away. A dialog without one is just closed.
        if (auto* name = dialog.findChild<QLineEdit*>())
            QTest::keyClicks(name, QStringLiteral("changed"));
        Press(dialog, "btClose");
    };
    for (const char* button :
        { "btAddCategory", "btEditCategory", "btCategorySort", "btAddTaskList", "btEditTaskList", "btTaskListSort" }) {
        // One answer is queued for each click, and the count of 6 below confirms that every button
        // opened its dialog.
        dialogs.Expect(cancel);
        p.Click(button);
    }
    QCOMPARE(dialogs.Handled(), 6);
    QCOMPARE(p.Projects(), (QStringList{ u"Alpha"_s, u"Beta"_s }));
    QCOMPARE(p.Tasks(), (QStringList{ u"Write"_s, u"Read"_s, u"Ship"_s }));
    // Reads the stored name as well: text typed into the edit dialog must not have reached the
    // database.
    QCOMPARE(p.f.dataBase.TasksOfCategory(1).first().name, QStringLiteral("Write"));
}

void TaskListCommandsTest::orderDialogsReloadThePanel()
{
    PanelFixture p;
    ModalWatcher dialogs;
    dialogs.Expect([](QDialog& dialog) {
        // Column 2 moves a row down, so Alpha in row 0 changes places with Beta.
        ClickCell(*Child<Grid>(dialog, "gridCategory"), 2, 0);
        Press(dialog, "btApply");
    });
    p.Click("btCategorySort");
    QCOMPARE(p.Projects(), (QStringList{ u"Beta"_s, u"Alpha"_s }));
    QCOMPARE(p.Tasks(), (QStringList{ u"Write"_s, u"Read"_s, u"Ship"_s })); // the task order is the tasks' own

    dialogs.Expect([](QDialog& dialog) {
        // Column 1 moves a row up, so Ship in row 2 goes above Read: Write, Read, Ship becomes
        // Write, Ship, Read.
        ClickCell(*Child<Grid>(dialog, "gridTaskList"), 1, 2);
        Press(dialog, "btApply");
    });
    p.Click("btTaskListSort");
    QCOMPARE(dialogs.Handled(), 2);
    QCOMPARE(p.Tasks(), (QStringList{ u"Write"_s, u"Ship"_s, u"Read"_s }));
}

// A name is shown as typed wherever it appears: no markup, no keyboard accelerator.
void TaskListCommandsTest::markupNameStaysText()
{
    PanelFixture p;
    ModalWatcher dialogs;
    dialogs.Expect([](QDialog& dialog) {
        TypeName(dialog, "edCategory", kMarkupName);
        Press(dialog, "btApply");
    });
    p.Click("btAddCategory");
    QCOMPARE(Projects(*p.panel).RowAt(0).name, kMarkupName);

    // Filled by the callback while the dialog is open and compared after the click has returned,
    // when the dialog's widgets may be gone.
    QString listed;
    dialogs.Expect([&](QDialog& dialog) {
        listed = Child<QComboBox>(dialog, "cbCategoryName")->currentText();
        TypeName(dialog, "edTaskName", kMarkupName);
        Press(dialog, "btApply");
    });
    p.Click("btAddTaskList");
    QCOMPARE(listed, kMarkupName);
    QCOMPARE(p.Tasks().first(), kMarkupName);

    QString ordered;
    dialogs.Expect([&](QDialog& dialog) {
        ordered = Child<Grid>(dialog, "gridTaskList")->model()->index(0, 0).data().toString();
        Press(dialog, "btClose");
    });
    p.Click("btTaskListSort");
    QCOMPARE(ordered, kMarkupName);

    ModalWatcher& boxes = dialogs; // one watcher sees every modal window of the test
    boxes.Expect(ModalWatcher::Click(QMessageBox::No));
    // Selects the task with the markup name, so that the question is about this one.
    ClickCell(*p.panel->gridTaskList, 0, 0);
    p.Click("btDeleteTaskList");
    // The three dialogs before it do not count as boxes, so the first box seen is the question.
    // Its text has to contain the tags and the ampersand unchanged.
    QCOMPARE(boxes.Seen().first().text, u"["_s + kMarkupName + u"] Delete this task together with its time entries?"_s);
}

void TaskListCommandsTest::failedTickIsReportedAndUndone()
{
    PanelFixture p;
    // Makes SQLite abort each update of a row in the project table. It is created after the
    // fixture, whose constructor still has to store the sort orders.
    QSqlQuery(p.f.dataBase.Session().Database())
        .exec(QStringLiteral("Create Trigger NoTicks Before Update On \"Category.DAT\" "
                             "Begin Select Raise(Abort, 'ticks are locked'); End"));
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    // Alpha is ticked, so this click tries to untick it, and the attempt to store that fails.
    ClickCell(*p.panel->gridCategory, 0, 0);

    QCOMPARE(boxes.Seen().size(), 1);
    QCOMPARE(boxes.Seen().first().icon, QMessageBox::Critical);
    QVERIFY(boxes.Seen().first().text.contains(QStringLiteral("ticks are locked")));
    // The tick has to be back, as the panel may not show a state that was not stored. The task
    // list therefore still includes Alpha's tasks.
    QVERIFY(Ticked(*p.panel, 0));
    QCOMPARE(p.Tasks(), (QStringList{ u"Write"_s, u"Read"_s, u"Ship"_s }));
}

// Provides main() and the QApplication that the panel and its dialogs need.
QTEST_MAIN(TaskListCommandsTest)
#include "TaskListCommandsTest.moc"
