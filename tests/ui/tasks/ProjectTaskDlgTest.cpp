// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/ModalWatcher.h"
#include "support/TasksTestKit.h"
#include "ui/tasks/uCategoryDlg.h"
#include "ui/tasks/uTaskListDlg.h"
#include "ui/widgets/ColorPicker.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// Checks the dialogs that add or edit a project or a task: which names they accept, how keys close
// them, how colours are written as text and what they show on opening. Many tests are table
// driven, with a kind column choosing the dialog, so that one test body covers both. A fixture
// fills the database and builds the dialog but leaves showing it to the test, which then enters a
// name, presses Apply or a key, and compares the dialog's result with the names stored. Where a
// message box is expected, its answer is queued before the click that raises it.
enum class Kind { Project, Task };

// One of the two dialogs over a fixture with projects "Alpha" (1) and "Beta" (2, unticked) and
// the task "Write" of Alpha (1).
// The project or task a modify dialog opens on.
struct Existing {
    // The defaults, code 0 and an empty name, serve the dialogs that add something, since there is
    // no record yet.
    int code = 0;
    QString name;
};

// The default mode 1 opens the dialog for adding. Both dialogs are held as a QDialog, and the
// helpers below use the kind to find the right edit and the right table.
struct DialogFixture {
    explicit DialogFixture(Kind kind, int mode = 1, const Existing& existing = Existing())
        : kind(kind)
    {
        f.AddProject(QStringLiteral("Alpha"));
        f.AddProject(QStringLiteral("Beta"), false);
        f.AddTask(QStringLiteral("Write"), 1);
        if (kind == Kind::Project) {
            dialog = std::make_unique<TfrmCategoryDlg>(
                f.context, TfrmCategoryDlg::Input{ mode, existing.code, existing.name, QString() }, nullptr);
        } else {
            // The last value is Alpha's code. A new task therefore goes to project 1, the one
            // StoredNames() reads.
            dialog = std::make_unique<TfrmTaskListDlg>(
                f.context, TfrmTaskListDlg::Input{ mode, existing.code, existing.name, 1 }, nullptr);
        }
    }

    QLineEdit* NameEdit() const
    {
        // The two dialogs give their name edit different object names; the Apply button has the
        // same name in both.
        return Child<QLineEdit>(*dialog, kind == Kind::Project ? "edCategory" : "edTaskName");
    }
    QPushButton* Apply() const { return Child<QPushButton>(*dialog, "btApply"); }

    // Queries the database at each call, so it shows what was written and not what the dialog
    // displays. For tasks it covers project 1 alone: one moved to Beta would be missing here.
    QStringList StoredNames()
    {
        QStringList names;
        if (kind == Kind::Project) {
            for (const CategoryRow& row : f.dataBase.CategoriesInTableOrder())
                names << row.name;
        } else {
            for (const TaskRow& row : f.dataBase.TasksOfCategory(1))
                names << row.name;
        }
        return names;
    }
    // Repeats by hand what the constructor stores, so the two have to be changed together. Tests
    // append the new name to it, as a new row is expected last.
    QStringList NamesBefore() const
    {
        return kind == Kind::Project ? QStringList{ u"Alpha"_s, u"Beta"_s } : QStringList{ u"Write"_s };
    }

    // Declared before the dialog so that it outlives it: the dialog works on this fixture's
    // context.
    TasksFixture f;
    Kind kind;
    std::unique_ptr<QDialog> dialog;
};

// Opens the picker's drop-down as a user does and clicks one of its entries.
void PickFromPalette(QDialog& dialog, const char* entry)
{
    // The entry is clicked from a timer, so this works even when the mouse click that opens the
    // menu does not return until the menu has closed. A tick that comes while the menu is hidden
    // does nothing.
    auto* picker = Child<ColorPicker>(dialog, "cbFontColor");
    QTimer poll;
    // The lambda holds references to locals. That is sound because the timer is destroyed at the
    // end of this function and its connection ends with it.
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (picker->menu()->isVisible())
            Child<QAbstractButton>(*picker->menu(), entry)->click();
    });
    poll.start(5);
    QTest::mouseClick(picker, Qt::LeftButton);
    // Keeps processing events while it waits, so the timer can still fire if the click returned at
    // once.
    QTRY_VERIFY(!picker->menu()->isVisible());
}

} // namespace

// Declares Kind to Qt's meta-type system, through which the test tables carry their values. It has
// to stand outside the unnamed namespace.
Q_DECLARE_METATYPE(Kind)

class ProjectTaskDlgTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls a slot ending in _data first and then runs the slot of the same name once for
    // each row, so each row starts with a new fixture.
    void blankNameIsRefused_data();
    void blankNameIsRefused();
    void nameIsStoredAsTyped_data();
    void nameIsStoredAsTyped();
    void pastedNameKeepsToTheRule_data();
    void pastedNameKeepsToTheRule();
    void keys_data();
    void keys();
    void colourTexts_data();
    void colourTexts();
    void projectDialogCaptions();
    void taskDialogListsEveryProjectInTableOrder();
    void modifyMovesTaskToAnotherProject();
};

void ProjectTaskDlgTest::blankNameIsRefused_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("refusal");
    const QString project = QStringLiteral("Please enter the project's name.");
    const QString task = QStringLiteral("Please enter the task's name.");
    // A name made of blanks or tabs counts as missing just like an empty one, and the message
    // depends on the kind of dialog.
    QTest::newRow("project, empty") << Kind::Project << "" << project;
    QTest::newRow("project, blanks only") << Kind::Project << "   " << project;
    QTest::newRow("task, empty") << Kind::Task << "" << task;
    QTest::newRow("task, blanks and a tab") << Kind::Task << " \t " << task;
}

void ProjectTaskDlgTest::blankNameIsRefused()
{
    QFETCH(Kind, kind);
    QFETCH(QString, name);
    QFETCH(QString, refusal);
    DialogFixture d(kind);
    d.dialog->show();
    // Sets the text directly instead of typing it, which also gets the tab into the edit.
    d.NameEdit()->setText(name);
    // Takes the focus away from the name, so that finding it there after the refusal shows that
    // the dialog put it back.
    d.Apply()->setFocus();

    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    QTest::mouseClick(d.Apply(), Qt::LeftButton);

    QCOMPARE(boxes.Seen().size(), 1);
    QCOMPARE(boxes.Seen().first().text, refusal);
    QCOMPARE(boxes.Seen().first().icon, QMessageBox::Information);
    QVERIFY(d.dialog->isVisible());
    // focusWidget() tells which child has the focus within the dialog even if the window is not
    // active, so no wait for activation is needed.
    QCOMPARE(d.dialog->focusWidget(), d.NameEdit());
    QCOMPARE(d.NameEdit()->text(), QString(name).replace(u'\t', u' ')); // a name is one line
    QCOMPARE(d.StoredNames(), d.NamesBefore());
}

void ProjectTaskDlgTest::nameIsStoredAsTyped_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");
    const QString markup = QStringLiteral("<b>Fix</b> & ship");
    const QString long300(300, QLatin1Char('x'));
    // Blanks around a name are kept as they are. They matter for refusal just when the name holds
    // nothing else.
    QTest::newRow("project keeps its blanks") << Kind::Project << "  padded  "
                                              << "  padded  ";
    QTest::newRow("task keeps its blanks") << Kind::Task << " padded "
                                           << " padded ";
    QTest::newRow("project markup is text") << Kind::Project << markup << markup;
    QTest::newRow("task markup is text") << Kind::Task << markup << markup;
    // 300 letters are typed and the first 255 are stored; the rest is dropped without refusing the
    // name.
    QTest::newRow("project name stops at 255") << Kind::Project << long300 << long300.left(255);
    QTest::newRow("task name stops at 255") << Kind::Task << long300 << long300.left(255);
}

void ProjectTaskDlgTest::nameIsStoredAsTyped()
{
    QFETCH(Kind, kind);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    DialogFixture d(kind);
    d.dialog->show();
    // Typed key by key, so the limit of 255 has to act while the user types.
    QTest::keyClicks(d.NameEdit(), typed);
    QTest::mouseClick(d.Apply(), Qt::LeftButton);

    QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(d.StoredNames(), d.NamesBefore() << stored);
}

void ProjectTaskDlgTest::pastedNameKeepsToTheRule_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("cutIsTold");
    // This character takes two UTF-16 units, so a QString holding 255 of them has size 510. The
    // rows using it show that the limit counts whole characters and does not split a pair.
    const QString emoji = u"\U0001F600"_s;
    QTest::newRow("project: 300 emoji stop at 255 whole ones")
        << Kind::Project << QString() << emoji.repeated(300) << emoji.repeated(255) << true;
    // The letter and 255 emoji make 256 characters, one too many. The last emoji goes entirely,
    // leaving the letter and 254 of them.
    QTest::newRow("task: after a letter, 255 emoji lose the last whole one")
        << Kind::Task << u"a"_s << emoji.repeated(255) << u"a"_s + emoji.repeated(254) << true;
    // Exactly at the limit nothing is lost, so the note about a cut has to stay hidden.
    QTest::newRow("task: exactly 255 letters are whole")
        << Kind::Task << QString() << u"b"_s.repeated(255) << u"b"_s.repeated(255) << false;
    // The tab becomes one blank, the line break \r\n becomes a single blank, and the null and
    // escape characters vanish. The _s literal knows its length, so the null does not end the
    // string early.
    QTest::newRow("task: lines, tabs and control characters become one line")
        << Kind::Task << u"x "_s << u"one\ttwo\r\nthree\0\x1b!"_s << u"x one two three!"_s << false;
}

void ProjectTaskDlgTest::pastedNameKeepsToTheRule()
{
    QFETCH(Kind, kind);
    QFETCH(QString, before);
    QFETCH(QString, pasted);
    QFETCH(QString, stored);
    QFETCH(bool, cutIsTold);
    DialogFixture d(kind);
    d.dialog->show();
    QTest::keyClicks(d.NameEdit(), before);
    // The text goes through the real clipboard and the platform's paste shortcut, so the edit
    // handles it as it would for a user.
    QGuiApplication::clipboard()->setText(pasted);
    QTest::keySequence(d.NameEdit(), QKeySequence::Paste);
    // Checked before Apply: the name is already cleaned up and cut in the edit, not just when it
    // is stored.
    QCOMPARE(d.NameEdit()->text(), stored);
    auto* note = Child<QLabel>(*d.dialog, "lblNameCut");
    QCOMPARE(note->isVisible(), cutIsTold);
    if (cutIsTold) {
        QVERIFY(note->text().contains(u"255"_s));
        QVERIFY(!note->geometry().intersects(d.NameEdit()->geometry()));
        QTest::keyClick(d.NameEdit(), Qt::Key_Tab); // the edit checks its text again: the note stays
        QVERIFY(note->isVisible());
        d.NameEdit()->setFocus();
        // One character fewer hides the note. Typing "z" brings the length back to 255, yet the
        // note stays hidden, because it reports a cut and not a full edit.
        QTest::keyClick(d.NameEdit(), Qt::Key_Backspace);
        QVERIFY(!note->isVisible());
        QTest::keyClicks(d.NameEdit(), u"z"_s); // at the limit again, and nothing cut
        QVERIFY(!note->isVisible());
        // The edit no longer holds what the table row expected. After 300 pasted emoji it holds
        // 254 of them and the "z", and that is what Apply has to store.
        stored = d.NameEdit()->text();
    }
    QTest::mouseClick(d.Apply(), Qt::LeftButton);

    QCOMPARE(d.dialog->result(), int(QDialog::Accepted));
    QCOMPARE(d.StoredNames(), d.NamesBefore() << stored);
}

void ProjectTaskDlgTest::keys_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("written");
    QTest::newRow("project: Enter in the name applies") << Kind::Project << "edCategory" << int(Qt::Key_Return) << true;
    // Enter on the colour picker has to apply the dialog instead of opening the palette.
    QTest::newRow("project: Enter on the picker applies")
        << Kind::Project << "cbFontColor" << int(Qt::Key_Enter) << true;
    // With the focus on the Cancel button, Enter belongs to that button and not to Apply.
    QTest::newRow("project: Enter on Cancel cancels") << Kind::Project << "btClose" << int(Qt::Key_Return) << false;
    QTest::newRow("project: Escape in the name cancels")
        << Kind::Project << "edCategory" << int(Qt::Key_Escape) << false;
    QTest::newRow("task: Enter in the name applies") << Kind::Task << "edTaskName" << int(Qt::Key_Return) << true;
    QTest::newRow("task: Enter on the list applies") << Kind::Task << "cbCategoryName" << int(Qt::Key_Return) << true;
    QTest::newRow("task: Escape on the list cancels") << Kind::Task << "cbCategoryName" << int(Qt::Key_Escape) << false;
}

void ProjectTaskDlgTest::keys()
{
    QFETCH(Kind, kind);
    QFETCH(QString, focus);
    QFETCH(int, key);
    QFETCH(bool, written);
    DialogFixture d(kind);
    d.dialog->show();
    // The key has to meet the focused widget, and setFocus() takes full effect in an active
    // window.
    QVERIFY(QTest::qWaitForWindowActive(d.dialog.get()));
    // A valid name that the fixture does not contain. Finding it in the database afterwards means
    // the key applied the dialog, and its absence means the key cancelled.
    d.NameEdit()->setText(QStringLiteral("New"));
    auto* target = Child<QWidget>(*d.dialog, qPrintable(focus));
    target->setFocus();
    QTest::keyClick(target, Qt::Key(key));

    QVERIFY(!d.dialog->isVisible());
    QCOMPARE(d.dialog->result(), int(written ? QDialog::Accepted : QDialog::Rejected));
    QCOMPARE(d.StoredNames().contains(QStringLiteral("New")), written);
}

void ProjectTaskDlgTest::colourTexts_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("storedBefore");
    QTest::addColumn<QStringList>("picks");
    QTest::addColumn<QColor>("shownAtFirst");
    QTest::addColumn<QString>("written");
    // An untouched new project shows black and is stored under the colour's name, not as an empty
    // text.
    QTest::newRow("add, untouched") << 1 << "" << QStringList{} << QColor(Qt::black) << "clBlack";
    QTest::newRow("add, the palette's red") << 1 << "" << QStringList{ u"swatch16"_s } << QColor(Qt::black) << "clRed";
    // A colour that has no name is written in hex form instead.
    QTest::newRow("add, a colour without a name")
        << 1 << "" << QStringList{ u"swatch1"_s } << QColor(Qt::black) << "$00003399";
    QTest::newRow("add, red then default")
        << 1 << "" << QStringList{ u"swatch16"_s, u"btDefaultColor"_s } << QColor(Qt::black) << "clBlack";
    // The hex form runs blue, green, red: 56, 34 and 12 in hex are 86, 52 and 18, so the picker
    // shows QColor(18, 52, 86). Untouched, the text is written back unchanged.
    QTest::newRow("modify, hex form untouched")
        << 2 << "$00563412" << QStringList{} << QColor(18, 52, 86) << "$00563412";
    QTest::newRow("modify, name untouched") << 2 << "clTeal" << QStringList{} << QColor(0, 128, 128) << "clTeal";
    // A text that cannot be read is shown as black, and Apply then replaces it with "clBlack" even
    // though no colour was picked.
    QTest::newRow("modify, damaged text shows black")
        << 2 << "clNoSuch" << QStringList{} << QColor(Qt::black) << "clBlack";
}

void ProjectTaskDlgTest::colourTexts()
{
    QFETCH(int, mode);
    QFETCH(QString, storedBefore);
    QFETCH(QStringList, picks);
    QFETCH(QColor, shownAtFirst);
    QFETCH(QString, written);
    TasksFixture f;
    const int code = f.AddProject(QStringLiteral("Alpha"), true, storedBefore);
    TfrmCategoryDlg dialog(f.context, { mode, code, QStringLiteral("Alpha"), storedBefore }, nullptr);
    dialog.show();
    // The new name tells the row the dialog wrote from the "Alpha" stored above.
    Child<QLineEdit>(dialog, "edCategory")->setText(QStringLiteral("Beta"));

    // Compared before the picks, since they change the picker's colour.
    QCOMPARE(Child<ColorPicker>(dialog, "cbFontColor")->Color(), shownAtFirst);
    for (const QString& pick : picks)
        PickFromPalette(dialog, qPrintable(pick));
    QTest::mouseClick(Child<QPushButton>(dialog, "btApply"), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // When adding, the new project is the last row; when modifying, the single project is last as
    // well. One check therefore serves both modes.
    const CategoryRow stored = f.dataBase.CategoriesInTableOrder().last();
    QCOMPARE(stored.name, QStringLiteral("Beta"));
    QCOMPARE(stored.fontColor, written);
}

void ProjectTaskDlgTest::projectDialogCaptions()
{
    DialogFixture add(Kind::Project, TfrmCategoryDlg::AddMode);
    // Has to come before show(): the button reads "Add" in the dialog as built and "OK" once it is
    // shown.
    QCOMPARE(Child<QPushButton>(*add.dialog, "btApply")->text(), QStringLiteral("Add"));
    add.dialog->show();
    QCOMPARE(add.dialog->windowTitle(), QStringLiteral("Add Project"));
    QCOMPARE(Child<QLabel>(*add.dialog, "panTitle")->text(), QStringLiteral("Add Project"));
    QCOMPARE(Child<QPushButton>(*add.dialog, "btApply")->text(), QStringLiteral("OK"));
    QCOMPARE(add.dialog->focusWidget(), add.NameEdit());

    DialogFixture modify(Kind::Project, TfrmCategoryDlg::ModifyMode, { 1, QStringLiteral("Alpha") });
    modify.dialog->show();
    QCOMPARE(modify.dialog->windowTitle(), QStringLiteral("Edit Project"));
    QCOMPARE(modify.NameEdit()->text(), QStringLiteral("Alpha"));
    // These are lower bounds, so a dialog that grows larger still passes.
    QVERIFY(modify.dialog->width() >= 368 && modify.dialog->height() >= 184);
}

void ProjectTaskDlgTest::taskDialogListsEveryProjectInTableOrder()
{
    TasksFixture f;
    f.AddProject(QStringLiteral("Alpha"));
    f.AddProject(QStringLiteral("Beta"), false);
    f.AddProject(QStringLiteral("Gamma"));
    // Alpha gets 3 and Gamma gets 1, which puts Gamma before Alpha by sort order. The list has to
    // ignore this and keep the order in which the projects were added.
    f.dataBase.SetCategorySortOrder(1, 3);
    f.dataBase.SetCategorySortOrder(3, 1);
    TfrmTaskListDlg::Input input;
    input.Mode = TfrmTaskListDlg::AddMode;
    // Beta is unticked, yet it has to be listed and chosen at the start, because the dialog opens
    // on its code.
    input.CategoryCode = 2;
    TfrmTaskListDlg dialog(f.context, input, nullptr);
    dialog.show();

    auto* projects = Child<QComboBox>(dialog, "cbCategoryName");
    QCOMPARE(projects->count(), 3);
    QCOMPARE(projects->itemText(0), QStringLiteral("Alpha"));
    QCOMPARE(projects->itemText(1), QStringLiteral("Beta"));
    QCOMPARE(projects->itemText(2), QStringLiteral("Gamma"));
    QCOMPARE(projects->currentText(), QStringLiteral("Beta"));
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Add Task"));
}

void ProjectTaskDlgTest::modifyMovesTaskToAnotherProject()
{
    DialogFixture d(Kind::Task, TfrmTaskListDlg::ModifyMode, { 1, QStringLiteral("Write") });
    // The cast holds because Kind::Task makes the fixture build this class.
    auto& dialog = static_cast<TfrmTaskListDlg&>(*d.dialog);
    dialog.show();
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Edit Task"));
    QCOMPARE(d.NameEdit()->text(), QStringLiteral("Write"));

    auto* projects = Child<QComboBox>(dialog, "cbCategoryName");
    QCOMPARE(projects->currentText(), QStringLiteral("Alpha"));
    // Down moves the list from Alpha to the next entry, Beta, just as a user would with the
    // keyboard.
    QTest::keyClick(projects, Qt::Key_Down);
    QTest::mouseClick(d.Apply(), Qt::LeftButton);

    QCOMPARE(dialog.result(), int(QDialog::Accepted));
    // The task is moved and not copied: project 1 is left empty and project 2 holds exactly one
    // task, with its name unchanged.
    QVERIFY(d.f.dataBase.TasksOfCategory(1).isEmpty());
    QCOMPARE(d.f.dataBase.TasksOfCategory(2).size(), 1);
    QCOMPARE(d.f.dataBase.TasksOfCategory(2).first().name, QStringLiteral("Write"));
}

// Gives the tests a QApplication, which the widgets and the clipboard depend on.
QTEST_MAIN(ProjectTaskDlgTest)
#include "ProjectTaskDlgTest.moc"
