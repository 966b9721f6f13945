// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/UrlOpener.h"
#include "core/settings/LanguageCode.h"
#include "core/settings/WebAddresses.h"
#include "core/settings/uTranslation.h"
#include "support/ModalWatcher.h"
#include "support/TasksTestKit.h"
#include "support/TimingWindow.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "ui/tasks/uTaskList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QMenuBar>
#include <QPainter>
#include <QTabWidget>
#include <QTest>

namespace {

// The clock stands at this time until a test moves it, so expected times can be given as distances
// from it.
const QDateTime kNow = At(2026, 12, 17, 10, 0);

// The two projects, and one finished entry of "Write" this morning.
void WithEntry(TVelorinDataBase& dataBase)
{
    TimingWindow::TwoProjects(dataBase);
    dataBase.InsertTaskLog(1, 1, At(2026, 12, 17, 8, 0), At(2026, 12, 17, 9, 0));
}

// A window that has the keyboard, with the focus on one of its grids and a row selected there.
struct KeyWindow {
    // Tests that need an empty store pass a null seed.
    explicit KeyWindow(const TimingWindow::Seed& seed = WithEntry)
        : w(kNow, seed)
    {
        // Focus and the window's shortcuts work only in the active window, so every test starts by
        // making it active.
        QApplication::setActiveWindow(&w.Main());
        if (!QTest::qWaitForWindowActive(&w.Main()))
            qWarning("the main window did not become active");
    }
    // The focus is set with the reason Tab, as if the user had come by keyboard. Row 0 is asked
    // for even in an empty grid, which then has no selected row.
    Grid& FocusGrid(const char* name, int row = 0)
    {
        Grid& grid = *w.Find<Grid>(name);
        grid.setFocus(Qt::TabFocusReason);
        grid.SelectRowOrNone(row);
        return grid;
    }
    // Empty when nothing has the focus, so a comparison fails with a readable text instead of
    // following a null pointer.
    QString FocusName() const
    {
        const QWidget* focus = QApplication::focusWidget();
        return focus ? focus->objectName() : QString();
    }
    TimingWindow w;
};

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void spaceOrEnterStartsAndStopsTheTask_data();
    void spaceOrEnterStartsAndStopsTheTask();
    void keysActAsTheTitleBarButtons_data();
    void keysActAsTheTitleBarButtons();
    void deleteKeyDeletesOnYes();
    void keysDoNothingWhereTheButtonIsDisabled();
    void spaceTicksAProject();
    void windowKeys();
    void tabReachesTheTitleBarButtons();
    void gridShowsItsFocus();
    void firstFocusIsOnTheTaskGrid();
    void emptyGridShowsItsFocus();
    void menuShowsItsKeys();
    void menuTextsCarryTheirKeys_data();
    void menuTextsCarryTheirKeys();

private:
    QTemporaryDir m_config;
};

void KeyboardTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void KeyboardTest::spaceOrEnterStartsAndStopsTheTask_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Space") << int(Qt::Key_Space);
    // This is the main Enter key; the keypad's, Qt::Key_Enter, is tried on the history grid
    // further down.
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void KeyboardTest::spaceOrEnterStartsAndStopsTheTask()
{
    QFETCH(int, key);
    KeyWindow k;
    Grid& grid = k.FocusGrid("gridTaskList", 0); // Write
    // The seed has already stored one entry, so the rows are counted from here.
    const int entriesBefore = int(k.w.Entries().size());

    QTest::keyClick(&grid, Qt::Key(key));
    QVERIFY(k.w.Timing().TimerRunning());
    QCOMPARE(k.w.Timing().RunningTask().TaskName, QStringLiteral("Write"));

    // Another row: a switch, as its Start cell does.
    grid.SelectRowOrNone(1);
    // Moves on a minute before the switch, so the two runs lie apart: Write from 10:00 to 10:01,
    // Read from 10:01 to 10:02.
    k.w.clock.Advance(60'000);
    QTest::keyClick(&grid, Qt::Key(key));
    QCOMPARE(k.w.Timing().RunningTask().TaskName, QStringLiteral("Read"));

    // The row of the running task: its Stop cell.
    k.w.clock.Advance(60'000);
    // The same key on the running task's row stops it instead of starting it anew.
    QTest::keyClick(&grid, Qt::Key(key));
    QVERIFY(!k.w.Timing().TimerRunning());
    const QVector<TaskLogRow> entries = k.w.Entries();
    // One row for each run; the switch closed the first and opened the second.
    QCOMPARE(entries.size(), entriesBefore + 2);
    QCOMPARE(entries.last().end, kNow.addSecs(120));
}

void KeyboardTest::keysActAsTheTitleBarButtons_data()
{
    QTest::addColumn<QString>("grid");
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("opens"); // a dialog's objectName, or "question"
    const QString question = QStringLiteral("question");
    QTest::newRow("project Insert") << "gridCategory" << int(Qt::Key_Insert) << "frmCategoryDlg";
    QTest::newRow("project F2") << "gridCategory" << int(Qt::Key_F2) << "frmCategoryDlg";
    // On a project Enter opens its dialog. There is no such row for the task grid, where Enter
    // starts and stops timing.
    QTest::newRow("project Enter") << "gridCategory" << int(Qt::Key_Return) << "frmCategoryDlg";
    QTest::newRow("project Delete") << "gridCategory" << int(Qt::Key_Delete) << question;
    QTest::newRow("task Insert") << "gridTaskList" << int(Qt::Key_Insert) << "frmTaskListDlg";
    QTest::newRow("task F2") << "gridTaskList" << int(Qt::Key_F2) << "frmTaskListDlg";
    QTest::newRow("task Delete") << "gridTaskList" << int(Qt::Key_Delete) << question;
    QTest::newRow("history Insert") << "gridTaskLog" << int(Qt::Key_Insert) << "frmTaskLogDlg";
    QTest::newRow("history F2") << "gridTaskLog" << int(Qt::Key_F2) << "frmTaskLogDlg";
    // Uses the keypad's Enter, so both Enter keys are covered between the tests.
    QTest::newRow("history Enter") << "gridTaskLog" << int(Qt::Key_Enter) << "frmTaskLogDlg";
    QTest::newRow("history Delete") << "gridTaskLog" << int(Qt::Key_Delete) << question;
}

// Each key reaches its button's handler: the dialog or the question of that button comes, and
// cancelling it changes nothing.
void KeyboardTest::keysActAsTheTitleBarButtons()
{
    QFETCH(QString, grid);
    QFETCH(int, key);
    QFETCH(QString, opens);
    KeyWindow k;
    Grid& focused = k.FocusGrid(qPrintable(grid));
    const int entries = int(k.w.Entries().size());
    QString opened;
    ModalWatcher modals;
    // What is to happen to the box must be settled before the key is pressed: a modal box runs
    // inside the key press, and the press returns only when the box is closed.
    if (opens == QLatin1String("question")) {
        modals.Expect(ModalWatcher::Click(QMessageBox::No));
    } else {
        // Notes which dialog came and cancels it. The lambda writes to a local variable, so that
        // must outlive the key press.
        modals.Expect([&](QDialog& dialog) {
            opened = dialog.objectName();
            dialog.reject();
        });
    }

    QTest::keyClick(&focused, Qt::Key(key));

    // Nothing left pending proves that the key did open something.
    QCOMPARE(modals.Pending(), 0);
    // A question begins with the name of its item in square brackets, which tells it from other
    // messages.
    if (opens == QLatin1String("question"))
        QVERIFY2(modals.Seen().first().text.startsWith(QLatin1Char('[')), qPrintable(modals.Seen().first().text));
    else
        QCOMPARE(opened, opens);
    // The seed's three tasks and the entries are as before, since each dialog was cancelled and
    // each question answered with No.
    QCOMPARE(k.w.TaskGrid().model()->rowCount(), 3);
    QCOMPARE(int(k.w.Entries().size()), entries);
}

void KeyboardTest::deleteKeyDeletesOnYes()
{
    KeyWindow k;
    Grid& grid = k.FocusGrid("gridTaskList", 1); // Read
    ModalWatcher modals;
    modals.Expect(ModalWatcher::Click(QMessageBox::Yes));

    QTest::keyClick(&grid, Qt::Key_Delete);

    QCOMPARE(modals.Seen().size(), 1);
    QVERIFY(modals.Seen().first().text.startsWith(QStringLiteral("[Read] ")));
    QCOMPARE(ColumnTexts(grid, 0), (QStringList{ QStringLiteral("Write"), QStringLiteral("Ship") }));
    // The row has gone from the grid and from the store too, where code 2 no longer gives a name.
    QCOMPARE(k.w.dataBase.GetTaskName(2), QString());
}

// No project, no task, no entry: every key whose button is disabled does nothing (the watcher
// fails the test on any dialog or question).
void KeyboardTest::keysDoNothingWhereTheButtonIsDisabled()
{
    KeyWindow k(nullptr);
    ModalWatcher modals;
    // Insert is missing for the projects, because a first project can be added to an empty store.
    // For tasks it is listed, as there is no project to hold one.
    const struct {
        const char* grid;
        QList<Qt::Key> keys;
    } cases[] = {
        { "gridCategory", { Qt::Key_F2, Qt::Key_Return, Qt::Key_Delete, Qt::Key_Space } },
        { "gridTaskList", { Qt::Key_Insert, Qt::Key_F2, Qt::Key_Delete, Qt::Key_Space, Qt::Key_Return } },
        { "gridTaskLog", { Qt::Key_Insert, Qt::Key_F2, Qt::Key_Return, Qt::Key_Delete } },
    };
    for (const auto& c : cases) {
        Grid& grid = k.FocusGrid(c.grid);
        for (Qt::Key key : c.keys)
            QTest::keyClick(&grid, key);
    }
    QVERIFY(modals.Seen().isEmpty());
    QVERIFY(!k.w.Timing().TimerRunning());
}

void KeyboardTest::spaceTicksAProject()
{
    KeyWindow k;
    Grid& grid = k.FocusGrid("gridCategory", 0); // Alpha

    QTest::keyClick(&grid, Qt::Key_Space);
    // One key press has to change three things together: the tick in the grid, the project's flag
    // in the store and the list of tasks.
    QCOMPARE(grid.model()->index(0, 0).data(Qt::CheckStateRole).toInt(), int(Qt::Unchecked));
    QVERIFY(!k.w.dataBase.CategoriesBySortOrder().first().selected);
    // Write and Read belong to Alpha, so only Beta's Ship remains.
    QCOMPARE(ColumnTexts(k.w.TaskGrid(), 0), QStringList{ QStringLiteral("Ship") });

    QTest::keyClick(&grid, Qt::Key_Space);
    QVERIFY(k.w.dataBase.CategoriesBySortOrder().first().selected);
    QCOMPARE(k.w.TaskGrid().model()->rowCount(), 3);
}

void KeyboardTest::windowKeys()
{
    KeyWindow k;
    Grid& grid = k.FocusGrid("gridTaskList");
    auto* tabs = k.w.Find<QTabWidget>("pageTaskLog");

    // With two tabs the keys go round: forward from 0 to 1, forward again to 0, then back from 0
    // to 1.
    QTest::keyClick(&grid, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);
    QTest::keyClick(&grid, Qt::Key_PageDown, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 0);
    QTest::keyClick(&grid, Qt::Key_PageUp, Qt::ControlModifier);
    QCOMPARE(tabs->currentIndex(), 1);

    QList<QUrl> opened;
    // F1 hands its address to this handler, so no browser opens during the test.
    UrlOpener::SetHandler([&](const QUrl& url) { opened << url; });
    QTest::keyClick(&grid, Qt::Key_F1);
    // Cleared at once, because the handler refers to a local list and must not stay behind after
    // it.
    UrlOpener::SetHandler({});
    // The address depends on the language in use, so it is built the same way here.
    QCOMPARE(opened, QList<QUrl>{ QUrl(HelpAddress(k.w.Context().LanguageCode)) });

    QTest::keyClick(&grid, Qt::Key_F10);
    auto* menu = k.w.Main().menuBar()->findChild<QMenu*>(QStringLiteral("mVelorin"));
    QTRY_VERIFY(menu->isVisible());
    QCOMPARE(menu->activeAction(), k.w.Find<QAction>("mConfig")); // Enter acts at once
    // An open menu takes the keyboard, so it has to be closed before the next keys are sent.
    menu->close();

    {
        // In its own block, so this watcher is gone before the next one is made for the second
        // question.
        ModalWatcher modals;
        modals.Expect(ModalWatcher::Click(QMessageBox::No));
        QTest::keyClick(&grid, Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(modals.Seen().size(), 1);
        QCOMPARE(modals.Seen().first().objectName, QStringLiteral("closeQuestion"));
        QVERIFY(k.w.Main().isVisible());
    }
    // The box had the keyboard; the desktop gives it back to the window.
    QApplication::setActiveWindow(&k.w.Main());
    ModalWatcher modals;
    modals.Expect(ModalWatcher::Click(QMessageBox::Yes));
    QTest::keyClick(&grid, Qt::Key_Q, Qt::ControlModifier);
    QVERIFY(!k.w.Main().isVisible());
}

void KeyboardTest::tabReachesTheTitleBarButtons()
{
    KeyWindow k;
    k.FocusGrid("gridTaskLog");
    QSet<QString> reached;
    // The limit is well above the 16 names checked below, so the order of the stops is left open,
    // and a focus that gets stuck ends in a failed check instead of an endless loop.
    for (int press = 0; press < 40; ++press) {
        // Each press goes to whatever has the focus at that moment, as real key presses do.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        reached << k.FocusName();
    }
    // Tab passes over disabled widgets, so a button that is disabled here fails the check as well
    // as one left out of the order.
    for (const char* name : { "btAddCategory", "btEditCategory", "btDeleteCategory", "btCategorySort", "gridCategory",
             "btAddTaskList", "btEditTaskList", "btDeleteTaskList", "btTaskListSort", "gridTaskList", "btAddTaskLog",
             "btEditTaskLog", "btDeleteTaskLog", "btPrevDay", "btToday", "gridTaskLog" })
        QVERIFY2(reached.contains(QLatin1String(name)), name);

    // Space on a focused title bar button clicks it.
    auto* add = k.w.Find<QAbstractButton>("btAddTaskList");
    // The loop above may have ended anywhere, so the focus is put on the button itself.
    add->setFocus(Qt::TabFocusReason);
    QString opened;
    ModalWatcher modals;
    modals.Expect([&](QDialog& dialog) {
        opened = dialog.objectName();
        dialog.reject();
    });
    QTest::keyClick(add, Qt::Key_Space);
    QCOMPARE(opened, QStringLiteral("frmTaskListDlg"));
}

// While the grid has the focus, a dotted frame surrounds the selected row; without it, none. A
// repaint of one cell draws its part of the frame as a repaint of the whole row does.
void KeyboardTest::gridShowsItsFocus()
{
    KeyWindow k;
    Grid& grid = k.FocusGrid("gridTaskList", 1);
    // The row across the full width of the viewport. All the grabs below are compared in
    // coordinates that start at its top left corner.
    const QRect row(0, grid.rowViewportPosition(1), grid.viewport()->width(), grid.rowHeight(1));
    const QImage focused = grid.viewport()->grab(row).toImage();
    // One picture for each visible column, from left to right. The last loop takes them off the
    // front in the same order, so both loops must skip the hidden columns.
    QList<QImage> cells;
    for (int col = 0; col < grid.model()->columnCount(); ++col)
        if (!grid.isColumnHidden(col))
            cells.append(grid.viewport()->grab(grid.visualRect(grid.model()->index(1, col))).toImage());

    // The focus moves to another grid while the selection stays, so the focus is the only thing
    // that differs between the two pictures.
    k.w.Find<QWidget>("gridCategory")->setFocus(Qt::TabFocusReason);
    QVERIFY(!grid.hasFocus());
    QImage expected = grid.viewport()->grab(row).toImage();
    QVERIFY(focused != expected);
    // The frame ends at the last column or at the edge of the viewport, whichever comes first.
    const QRect frame(0, 0, std::min(row.width(), grid.horizontalHeader()->length()), row.height());
    // Only the frame's lines differ.
    const QRect line = frame.adjusted(1, 1, -1, -1);
    // A ring one pixel wide. For a frame of 100 by 20, `line` is 98 by 18 starting at (1, 1), and
    // taking away its inner 96 by 16 leaves only the border.
    const QRegion lines = QRegion(line) - QRegion(line.adjusted(1, 1, -1, -1));
    for (int y = 0; y < row.height(); ++y) {
        for (int x = 0; x < row.width(); ++x) {
            // Outside the ring each pixel must match, so gaining the focus may not change the
            // colours or the text of the row.
            if (!lines.contains(QPoint(x, y)))
                QCOMPARE(focused.pixel(x, y), expected.pixel(x, y));
        }
    }
    // The other half of the check: something within the ring's rectangle does differ, so a frame
    // is really drawn.
    QVERIFY(focused.copy(line) != expected.copy(line));
    // From here on the focused row as a whole is the model that the single cells are measured
    // against.
    expected = focused;
    for (int col = 0; col < grid.model()->columnCount(); ++col) {
        if (grid.isColumnHidden(col))
            continue;
        // Turned from viewport into row coordinates, as the picture of the row begins at (0, 0).
        const QRect cell = grid.visualRect(grid.model()->index(1, col)).translated(-row.topLeft());
        const QRect inFrame = cell & frame;
        // The same pixels are taken from both pictures: a cell that begins at x = 60 is read from
        // 0 in its own picture and from 60 in the row's. Parts beyond the frame are cut off.
        QCOMPARE(cells.takeFirst().copy(inFrame.translated(-cell.topLeft())), expected.copy(inFrame));
    }
}

// KeyWindow only activates the window and sets no focus of its own, so the window's own choice is
// what is read here.
void KeyboardTest::firstFocusIsOnTheTaskGrid()
{
    KeyWindow k;
    QCOMPARE(k.FocusName(), QStringLiteral("gridTaskList"));
}

// A grid with no row to frame frames its whole area while it has the focus.
void KeyboardTest::emptyGridShowsItsFocus()
{
    KeyWindow k(nullptr);
    for (const char* name : { "gridCategory", "gridTaskList", "gridTaskLog" }) {
        auto* grid = k.w.Find<Grid>(name);
        grid->setFocus(Qt::TabFocusReason);
        const QImage focused = grid->viewport()->grab().toImage();
        // The focus has to go to a different grid: the task grid gives it to the projects, the
        // other two give it to the task grid.
        k.w.Find<QWidget>(qstrcmp(name, "gridTaskList") == 0 ? "gridCategory" : "gridTaskList")
            ->setFocus(Qt::TabFocusReason);
        QVERIFY2(!grid->hasFocus(), name);
        QVERIFY2(grid->viewport()->grab().toImage() != focused, name);
    }
}

// Each item has its own letter, and the items with keys of the window show them.
void KeyboardTest::menuShowsItsKeys()
{
    KeyWindow k;
    auto* menu = k.w.Main().menuBar()->findChild<QMenu*>(QStringLiteral("mVelorin"));
    QCOMPARE(QKeySequence::mnemonic(menu->title()), QKeySequence(Qt::ALT | Qt::Key_V));
    QSet<int> letters;
    for (const char* name : { "mConfig", "mHelp", "mGoUrl", "mExit" }) {
        const QKeySequence letter = QKeySequence::mnemonic(k.w.Find<QAction>(name)->text());
        // Checked before the clash below, because two items without a letter would otherwise be
        // reported as sharing one.
        QVERIFY2(!letter.isEmpty(), name);
        QVERIFY2(!letters.contains(letter[0].toCombined()), name);
        letters << letter[0].toCombined();
    }
    // Qt shows the text after a tab in the menu's column for shortcuts.
    QVERIFY(k.w.Find<QAction>("mHelp")->text().endsWith(QStringLiteral("\tF1")));
    QVERIFY(k.w.Find<QAction>("mExit")->text().endsWith(QStringLiteral("\tCtrl+Q")));
}

void KeyboardTest::menuTextsCarryTheirKeys_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("English") << "ENU";
    QTest::newRow("Korean") << "KOR";
}

void KeyboardTest::menuTextsCarryTheirKeys()
{
    QFETCH(QString, code);
    TempAppFolder app;
    // Reads the language's own file in the encoding that belongs to its code, without a window, so
    // only the texts are tested.
    const TTranslationList table(LanguageFileFor(app.Path(), code), AnsiEncodingForLanguageCode(code));
    QVERIFY(table.Loaded());
    // The same letters are expected in both languages, so a user's Alt keys stay the same when the
    // language changes.
    const struct {
        const char* key;
        Qt::Key letter;
    } items[]
        = { { "MSG_MENU_PREFERENCES", Qt::Key_P }, { "MSG_MENU_HELP", Qt::Key_H }, { "MSG_MENU_EXIT", Qt::Key_X } };
    for (const auto& item : items)
        QCOMPARE(QKeySequence::mnemonic(table.Lookup(QLatin1String(item.key))), QKeySequence(Qt::ALT | item.letter));
}

QTEST_MAIN(KeyboardTest)
#include "KeyboardTest.moc"
