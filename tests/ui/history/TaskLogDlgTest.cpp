// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/ModalWatcher.h"
#include "support/TempAppFolder.h"
#include "ui/history/uTaskLogDlg.h"

#include <QClipboard>
#include <QComboBox>
#include <QDateEdit>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeEdit>

using namespace Qt::StringLiterals;

namespace {

// Two projects: "Alpha" with tasks "Write" and "Read", "Beta" with "Ship".
struct Fixture {
    // The codes follow the order of insertion: Alpha is project 1 and Beta 2; Write, Read and Ship
    // are tasks 1, 2 and 3. The tests pass these numbers straight to the dialog, so a project or
    // task inserted before the others would shift what they mean.
    explicit Fixture(bool withLanguage = true)
        : app(withLanguage ? TempAppFolder::Languages::Shipped : TempAppFolder::Languages::None)
        , translation(app.File(QStringLiteral("LANGUAGE/ENU.txt")), QStringLiteral("windows-1252"))
    {
        // The inserts need an open session and the tables that UpgradeTables prepares, so these
        // two calls come first, in this order.
        dataBase.Session().OpenSession(app.Path());
        dataBase.Session().UpgradeTables();
        dataBase.InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
        dataBase.InsertCategory(QStringLiteral("Beta"), QStringLiteral("clRed"));
        // The second argument is the code of the project inserted above: Write and Read go to
        // Alpha (1), Ship to Beta (2).
        dataBase.InsertTaskList(QStringLiteral("Write"), 1);
        dataBase.InsertTaskList(QStringLiteral("Read"), 1);
        dataBase.InsertTaskList(QStringLiteral("Ship"), 2);
        context.AppPath = app.Path();
        context.Folders = FoldersBeside(app.Path());
        // The context holds the addresses of members of this very object, so a copied Fixture
        // would point back into the original, and a dialog must be gone before its Fixture is. The
        // tests declare the dialog after the Fixture for that reason.
        context.DataBase = &dataBase;
        context.Translation = &translation;
    }

    // Fills in only the mode, project and task, which is enough for adding; the tests that modify
    // an entry build their own Input with its code and times. The dialog has no parent, so the
    // returned pointer is its sole owner, and it is not shown yet.
    std::unique_ptr<TfrmTaskLogDlg> Open(int mode, int category, int task)
    {
        TfrmTaskLogDlg::Input input;
        input.Mode = mode;
        input.CategoryCode = category;
        input.TaskCode = task;
        return std::make_unique<TfrmTaskLogDlg>(context, input, nullptr);
    }

    // Counts stored rows, not what the user typed in: an entry split at midnight counts as two.
    // The tests' entries all lie in 2026, well after the date asked for.
    int EntryCount() { return dataBase.TaskLogsStartingFrom(QDateTime(QDate(2000, 1, 1), QTime(0, 0))).size(); }

    // The order of these members matters: the language file's path comes from the folder, so the
    // folder is built before the translation. On the way out the order turns round, and the
    // database goes before the folder it was opened in.
    TempAppFolder app;
    TTranslationList translation;
    TVelorinDataBase dataBase;
    AppContext context;
};

// Looks through all levels below the dialog for a widget of this type and object name. With no
// match findChild returns null, and callers use the result at once, so renaming a widget in the
// dialog means renaming it here.
template <class T> T* Child(QWidget* dialog, const char* name)
{
    return dialog->findChild<T*>(QLatin1String(name));
}

// Sets the fields one after the other, so the dialog passes through mixed states, such as the new
// start date with the old start time. The tests check the outcome only after the last field is
// set.
void SetTimes(QWidget* dialog, const QDateTime& start, const QDateTime& end)
{
    Child<QDateEdit>(dialog, "dpStartDate")->setDate(start.date());
    Child<QTimeEdit>(dialog, "dpStartTime")->setTime(start.time());
    Child<QDateEdit>(dialog, "dpEndDate")->setDate(end.date());
    Child<QTimeEdit>(dialog, "dpEndTime")->setTime(end.time());
}

} // namespace

// Each test sets its own FakeClock first, then builds a Fixture and a dialog, so no test meets
// another's entries. Dialogs are opened with show() rather than exec(), which lets the test go on
// to press keys and read result().
class TaskLogDlgTest : public QObject {
    Q_OBJECT

private slots:
    void addModeDefaults();
    void defaultStartBeforeTenPastMidnight();
    // Qt Test calls the function ending in _data first and then runs its namesake once for each
    // row; the two names have to stay a pair.
    void rulesAtTheirBorders_data();
    void rulesAtTheirBorders();
    void entryAcrossMidnightIsSplit();
    void dayOfTheClockChange();
    void changingTheProject();
    void modifyWritesTheSameTimesBack();
    void modifyKeepsTheMillisecondsOfAnUnchangedTime();
    void escapeWritesNothing_data();
    void escapeWritesNothing();
    void showTimeCaptionsWithoutLanguageFile();
    void noteTypedByKeyboardIsStored();
    void noteIsKeptToTheRuleWhileTyped();
    void modifyShowsAndKeepsTheNote();
};

void TaskLogDlgTest::addModeDefaults()
{
    // The 400 ms show that the defaults are whole seconds: the end is 12:00:00 and the start ten
    // minutes earlier, 11:50:00.
    FakeClock clock(At(2026, 12, 17, 12, 0, 0, 400));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 2);
    dialog->show();

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Add Task History"));
    QCOMPARE(Child<QPushButton>(dialog.get(), "btApply")->text(), QStringLiteral("OK"));
    QCOMPARE(Child<QComboBox>(dialog.get(), "cbCategoryName")->currentText(), QStringLiteral("Alpha"));
    QCOMPARE(Child<QComboBox>(dialog.get(), "cbTaskName")->currentText(), QStringLiteral("Read"));
    QCOMPARE(Child<QDateEdit>(dialog.get(), "dpStartDate")->date(), QDate(2026, 12, 17));
    QCOMPARE(Child<QTimeEdit>(dialog.get(), "dpStartTime")->time(), QTime(11, 50, 0));
    QCOMPARE(Child<QTimeEdit>(dialog.get(), "dpEndTime")->time(), QTime(12, 0, 0));
    // With the focus on the button, the defaults can be accepted by keyboard at once.
    // noteTypedByKeyboardIsStored also starts its Shift+Tab from here.
    QCOMPARE(dialog->focusWidget(), Child<QPushButton>(dialog.get(), "btApply"));
}

void TaskLogDlgTest::defaultStartBeforeTenPastMidnight()
{
    // Ten minutes before 00:05 would be 23:55 on the day before. The default start stops at
    // midnight instead, so the date stays 17 December.
    FakeClock clock(At(2026, 12, 17, 0, 5, 0));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
    dialog->show();
    QCOMPARE(Child<QDateEdit>(dialog.get(), "dpStartDate")->date(), QDate(2026, 12, 17));
    QCOMPARE(Child<QTimeEdit>(dialog.get(), "dpStartTime")->time(), QTime(0, 0, 0));

    // The untouched defaults, 00:00 to 00:05, must satisfy the dialog's own rules, so no message
    // box may appear.
    ModalWatcher boxes;
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "btApply"), Qt::LeftButton);
    QVERIFY(boxes.Seen().isEmpty());
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
}

void TaskLogDlgTest::rulesAtTheirBorders_data()
{
    QTest::addColumn<int>("task");
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("end");
    QTest::addColumn<QString>("refusal"); // empty: accepted
    // Must be the same moment as the FakeClock in rulesAtTheirBorders; if only one of them
    // changes, the rows no longer sit on the borders.
    const QDateTime now = At(2026, 12, 17, 12, 0, 0);
    // The Fixture has no task 99, so the dialog opens with no task it could choose.
    QTest::newRow("no task chosen") << 99 << now.addSecs(-60) << now << "Please choose a task.";
    QTest::newRow("start equal to end") << 1 << now.addSecs(-60) << now.addSecs(-60)
                                        << "The start time must be earlier than the stop time.";
    QTest::newRow("end equal to now passes") << 1 << now.addSecs(-60) << now << "";
    QTest::newRow("end a second in the future")
        << 1 << now.addSecs(-60) << now.addSecs(1) << "The start and stop times cannot be later than the current time.";
    // 24 * 3600 - 1 is 86399 seconds, so the entry starts on 16 December at 12:00:01. One second
    // more, in the next row, makes it 24 hours and is refused.
    QTest::newRow("23:59:59 passes") << 1 << now.addSecs(-(24 * 3600 - 1)) << now << "";
    QTest::newRow("exactly 24 hours") << 1 << now.addSecs(-24 * 3600) << now
                                      << "A time entry must be shorter than 24 hours.";
}

void TaskLogDlgTest::rulesAtTheirBorders()
{
    QFETCH(int, task);
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, end);
    QFETCH(QString, refusal);
    FakeClock clock(At(2026, 12, 17, 12, 0, 0));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, task);
    dialog->show();
    SetTimes(dialog.get(), start, end);

    ModalWatcher boxes;
    // Set before the click, because a modal box would otherwise wait for an answer. Rows that are
    // accepted leave it unused, and Seen() stays empty.
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "btApply"), Qt::LeftButton);

    if (refusal.isEmpty()) {
        QVERIFY(boxes.Seen().isEmpty());
        QCOMPARE(dialog->result(), int(QDialog::Accepted));
        // Not exactly one: the entry of 23:59:59 crosses midnight and is stored in pieces.
        QVERIFY(f.EntryCount() >= 1);
    } else {
        QCOMPARE(boxes.Seen().size(), 1);
        QCOMPARE(boxes.Seen().first().text, refusal);
        QCOMPARE(boxes.Seen().first().icon, QMessageBox::Information);
        // A refusal keeps the dialog open, so the user can correct the times, and stores nothing.
        QVERIFY(dialog->isVisible());
        QCOMPARE(f.EntryCount(), 0);
    }
}

void TaskLogDlgTest::entryAcrossMidnightIsSplit()
{
    FakeClock clock(At(2026, 12, 17, 9, 0, 0));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
    dialog->show();
    SetTimes(dialog.get(), At(2026, 12, 16, 22, 0, 0), At(2026, 12, 17, 2, 0, 0));
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "btApply"), Qt::LeftButton);
    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    QCOMPARE(f.EntryCount(), 2);
    // The first day's piece ends at its last millisecond: midnight costs the entry 1 ms.
    const QVector<TaskLogRow> rows = f.dataBase.TaskLogsStartingFrom(At(2026, 12, 16));
    // The last row is the piece of the earlier day, as the rows come newest first.
    QCOMPARE(rows.last().end, At(2026, 12, 16, 23, 59, 59, 999));
}

// On the day the clock goes back, 00:30 to 23:45 is 24 hours 15 minutes of real time but 23 hours
// 15 minutes as the store counts it; it must be accepted like any other day's.
void TaskLogDlgTest::dayOfTheClockChange()
{
    // An unset variable and an empty one both read as an empty array, so whether TZ was set is
    // kept apart from its value.
    const bool zoneSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    {
        // The inner block ends the clock, Fixture and dialog while the Berlin zone still applies,
        // before TZ is put back. Noon of the next day keeps the entry's end out of the future.
        FakeClock clock(At(2026, 10, 26, 12, 0, 0));
        Fixture f;
        auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
        dialog->show();
        SetTimes(dialog.get(), At(2026, 10, 25, 0, 30, 0), At(2026, 10, 25, 23, 45, 0));
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
        QTest::mouseClick(Child<QPushButton>(dialog.get(), "btApply"), Qt::LeftButton);
        // The refusal's text goes into the failure message; value(0) yields an empty record when
        // no box was seen, where first() would need one.
        QVERIFY2(boxes.Seen().isEmpty(), qPrintable(boxes.Seen().value(0).text));
        QCOMPARE(f.EntryCount(), 1);
    }
    if (zoneSet)
        qputenv("TZ", zone);
    else
        qunsetenv("TZ");
}

void TaskLogDlgTest::changingTheProject()
{
    FakeClock clock(At(2026, 12, 17, 9, 0, 0));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
    dialog->show();
    auto* projects = Child<QComboBox>(dialog.get(), "cbCategoryName");
    auto* tasks = Child<QComboBox>(dialog.get(), "cbTaskName");

    projects->setFocus();
    QTest::keyClick(projects, Qt::Key_Down); // Beta: its task is not the dialog's
    QCOMPARE(projects->currentText(), QStringLiteral("Beta"));
    QCOMPARE(tasks->count(), 1);
    // An index of -1 means nothing is chosen. Ship is the only task in the list, yet it is not
    // picked on the user's behalf.
    QCOMPARE(tasks->currentIndex(), -1);

    QTest::keyClick(projects, Qt::Key_Up); // back to Alpha: the dialog's task comes back
    QCOMPARE(tasks->currentText(), QStringLiteral("Write"));
}

void TaskLogDlgTest::modifyWritesTheSameTimesBack()
{
    FakeClock clock(At(2026, 12, 17, 18, 0, 0));
    Fixture f;
    // InsertTaskLog takes the task before the project, while the Input below takes the project
    // before the task; both mean Ship of Beta.
    const int code = f.dataBase.InsertTaskLog(3, 2, At(2026, 12, 17, 0, 0, 0), At(2026, 12, 17, 1, 30, 15));
    auto dialog = std::make_unique<TfrmTaskLogDlg>(f.context,
        TfrmTaskLogDlg::Input{
            TfrmTaskLogDlg::ModifyMode, 2, 3, code, At(2026, 12, 17, 0, 0, 0), At(2026, 12, 17, 1, 30, 15) },
        nullptr);
    dialog->show();

    QCOMPARE(dialog->windowTitle(), QStringLiteral("Edit Task History"));
    QCOMPARE(Child<QComboBox>(dialog.get(), "cbTaskName")->currentText(), QStringLiteral("Ship"));
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "btApply"), Qt::LeftButton);

    const QVector<TaskLogRow> rows = f.dataBase.TaskLogsStartingFrom(At(2026, 12, 17));
    QCOMPARE(rows.size(), 1);
    // Saving an entry that was not touched keeps its code and adds no second row.
    QCOMPARE(rows[0].code, code);
    QCOMPARE(rows[0].start, At(2026, 12, 17, 0, 0, 0));
    QCOMPARE(rows[0].end, At(2026, 12, 17, 1, 30, 15));
}

// A piece that ends its day at 23:59:59.999, moved to another task with a new start: the start is
// written as typed, the end shown as 23:59:59 and left alone is written back as it was.
void TaskLogDlgTest::modifyKeepsTheMillisecondsOfAnUnchangedTime()
{
    FakeClock clock(At(2026, 12, 17, 18, 0, 0));
    Fixture f;
    // Both ends carry milliseconds that the fields do not show. The start's 250 must vanish once a
    // new time is set; the end's 999 must survive.
    const QDateTime start = At(2026, 12, 16, 23, 0, 0, 250), end = At(2026, 12, 16, 23, 59, 59, 999);
    const int code = f.dataBase.InsertTaskLog(1, 1, start, end);
    auto dialog = std::make_unique<TfrmTaskLogDlg>(
        f.context, TfrmTaskLogDlg::Input{ TfrmTaskLogDlg::ModifyMode, 1, 1, code, start, end }, nullptr);
    dialog->show();
    QCOMPARE(Child<QTimeEdit>(dialog.get(), "dpEndTime")->time(), QTime(23, 59, 59));
    // Index 1 is Read, the second of Alpha's tasks, stored as task code 2.
    Child<QComboBox>(dialog.get(), "cbTaskName")->setCurrentIndex(1);
    Child<QTimeEdit>(dialog.get(), "dpStartTime")->setTime(QTime(23, 30, 0));
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "btApply"), Qt::LeftButton);

    const QVector<TaskLogRow> rows = f.dataBase.TaskLogsStartingFrom(At(2026, 12, 16));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows[0].taskCode, 2);
    QCOMPARE(rows[0].start, At(2026, 12, 16, 23, 30, 0));
    QCOMPARE(rows[0].end, end);
}

void TaskLogDlgTest::escapeWritesNothing_data()
{
    // Combo boxes, date fields and line edits handle keys themselves, so Escape is tried from
    // several kinds of control, each of which has to let it through to the dialog.
    QTest::addColumn<QString>("focus");
    for (const char* name :
        { "btApply", "cbCategoryName", "cbTaskName", "dpStartDate", "dpStartTime", "dpEndTime", "edNote" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TaskLogDlgTest::escapeWritesNothing()
{
    QFETCH(QString, focus);
    FakeClock clock(At(2026, 12, 17, 12, 0, 0));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
    dialog->show();
    auto* control = dialog->findChild<QWidget*>(focus);
    control->setFocus();
    QTest::keyClick(control, Qt::Key_Escape);
    QVERIFY(!dialog->isVisible());
    QCOMPARE(dialog->result(), int(QDialog::Rejected));
    QCOMPARE(f.EntryCount(), 0);
}

void TaskLogDlgTest::showTimeCaptionsWithoutLanguageFile()
{
    FakeClock clock(At(2026, 12, 17, 12, 0, 0));
    // Without a language file the title and the button's caption are empty, but the label of the
    // end time still has words of its own, so the user can tell what the field is for.
    Fixture f(false);
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
    dialog->show();
    QCOMPARE(dialog->windowTitle(), QString());
    QCOMPARE(Child<QLabel>(dialog.get(), "panTitle")->text(), QString());
    QCOMPARE(Child<QPushButton>(dialog.get(), "btApply")->text(), QString());
    QCOMPARE(Child<QLabel>(dialog.get(), "lblEndTime")->text(), QStringLiteral("Stop Time"));
}

// The note is the last field: Shift+Tab from the button the dialog opens on reaches it, and Enter
// in it writes the entry.
void TaskLogDlgTest::noteTypedByKeyboardIsStored()
{
    FakeClock clock(At(2026, 12, 17, 12, 0, 0));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
    dialog->show();
    // Moving the focus by Tab depends on the window being active, so the test waits for that
    // first.
    QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
    QCOMPARE(Child<QLabel>(dialog.get(), "lblNote")->text(), u"Note"_s);
    QTest::keyClick(dialog->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
    auto* edNote = Child<QLineEdit>(dialog.get(), "edNote");
    QCOMPARE(dialog->focusWidget(), edNote);
    // The two spaces in front and the one typed at the end are gone from the stored note; those
    // between the words stay.
    QTest::keyClicks(edNote, u"  Call with "_s);
    // Korean is typed through the input method: text without a key code.
    QTest::sendKeyEvent(QTest::Click, edNote, Qt::Key_unknown, u"김민수"_s, Qt::NoModifier);
    QTest::keyClicks(edNote, u" "_s);
    QTest::keyClick(edNote, Qt::Key_Return);

    QCOMPARE(dialog->result(), int(QDialog::Accepted));
    const QVector<TaskLogRow> rows = f.dataBase.TaskLogsStartingFrom(At(2026, 12, 17));
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.first().note, u"Call with 김민수"_s);
}

void TaskLogDlgTest::noteIsKeptToTheRuleWhileTyped()
{
    FakeClock clock(At(2026, 12, 17, 12, 0, 0));
    Fixture f;
    auto dialog = f.Open(TfrmTaskLogDlg::AddMode, 1, 1);
    dialog->show();
    auto* edNote = Child<QLineEdit>(dialog.get(), "edNote");
    auto* cut = Child<QLabel>(dialog.get(), "lblNoteCut");
    QGuiApplication::clipboard()->setText(u"first line\r\nsecond\tline"_s);
    QTest::keySequence(edNote, QKeySequence::Paste);
    // A note is a single line: the pair \r\n becomes one space, and so does the tab. Nothing is
    // lost by that, so the label about a cut note stays hidden.
    QCOMPARE(edNote->text(), u"first line second line"_s);
    QVERIFY(!cut->isVisible());

    edNote->clear();
    // Each emoji takes two UTF-16 units, so this is 503 units but 501 characters. The note keeps
    // 500 characters, which is 501 units: the limit counts whole characters and does not split the
    // last emoji in half.
    QGuiApplication::clipboard()->setText(u"x"_s.repeated(499) + u"😀😀"_s);
    QTest::keySequence(edNote, QKeySequence::Paste);
    QCOMPARE(edNote->text(), u"x"_s.repeated(499) + u"😀"_s);
    QVERIFY(cut->isVisible());
    QVERIFY(cut->text().contains(u"500"_s));
    QTest::mouseClick(Child<QPushButton>(dialog.get(), "btApply"), Qt::LeftButton);
    // What is stored is the shortened text the user saw, not the text that was pasted.
    QCOMPARE(f.dataBase.TaskLogsStartingFrom(At(2026, 12, 17)).first().note, edNote->text());
}

void TaskLogDlgTest::modifyShowsAndKeepsTheNote()
{
    FakeClock clock(At(2026, 12, 17, 12, 0, 0));
    Fixture f;
    const int code = f.dataBase.InsertTaskLog(1, 1, At(2026, 12, 17, 9), At(2026, 12, 17, 10), u"kept"_s);
    TfrmTaskLogDlg::Input input;
    input.Mode = TfrmTaskLogDlg::ModifyMode;
    input.CategoryCode = 1;
    input.TaskCode = 1;
    input.TaskLogCode = code;
    input.StartTime = At(2026, 12, 17, 9);
    input.EndTime = At(2026, 12, 17, 10);
    // The dialog gets the note from the caller along with the times, so the Input has to repeat
    // what was inserted above.
    input.Note = u"kept"_s;
    TfrmTaskLogDlg dialog(f.context, input, nullptr);
    dialog.show();
    QCOMPARE(Child<QLineEdit>(&dialog, "edNote")->text(), u"kept"_s);
    // Only the end changes, to a time still before the clock's 12:00; saving it must not drop the
    // note.
    Child<QTimeEdit>(&dialog, "dpEndTime")->setTime(QTime(10, 30));
    QTest::mouseClick(Child<QPushButton>(&dialog, "btApply"), Qt::LeftButton);
    const TaskLogRow row = f.dataBase.TaskLogsStartingFrom(At(2026, 12, 17)).first();
    QCOMPARE(row.end, At(2026, 12, 17, 10, 30));
    QCOMPARE(row.note, u"kept"_s);
}

// Supplies main() with the application object that widgets need. The .moc file is included after
// it because the class with Q_OBJECT is defined in a .cpp file.
QTEST_MAIN(TaskLogDlgTest)
#include "TaskLogDlgTest.moc"
