// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/WindowState.h"
#include "core/store/uDataBase.h"
#include "support/ModalWatcher.h"
#include "support/TempAppFolder.h"
#include "ui/app/uMain.h"
#include "ui/grid/Grid.h"
#include "ui/models/TaskLogModel.h"

#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTest>

#include <memory>
#include <optional>

namespace {

// A main window over an app folder that outlives it, shown as at start-up.
struct Run {
    // The window takes a reference to dataBase and the folder's path. Showing it at once gives it
    // a real size, which the splitters and header need before they can be measured.
    explicit Run(const TempAppFolder& app)
        : window(std::make_unique<TfrmMain>(dataBase, app.Path()))
    {
        window->show();
    }
    // Closes the window as the user does, answering the close question with Yes.
    void Close()
    {
        // The answer is queued before close() because the question comes up while close() is still
        // running; set afterwards, it would come too late.
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
        window->close();
        // A failed check returns from Close() alone: the calling test is marked failed but runs
        // on.
        QVERIFY(!window->isVisible());
    }
    // The lookup goes by object name and type, so renaming a splitter in the window means changing
    // the names used here too.
    QSplitter* Splitter(const char* name) { return window->findChild<QSplitter*>(QLatin1String(name)); }
    QHeaderView* HistoryHeader() { return History()->horizontalHeader(); }
    Grid* History() { return window->findChild<Grid*>(QStringLiteral("gridTaskLog")); }

    // Declared before the window, which is built from it, so it is constructed first and destroyed
    // last. Swapping the two members would destroy it under a living window.
    TVelorinDataBase dataBase;
    std::unique_ptr<TfrmMain> window;
};

// The part of the primary screen left over by panels and docks. Places are derived from it, so the
// tests don't depend on where that area begins.
QRect Available()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QString StateFile(const TempAppFolder& app)
{
    return WindowStateFilePath(app.Path());
}

} // namespace

class WindowMemoryTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void placeAndSizesComeBack();
    void maximisedComesBackWithItsNormalPlace();
    void placeOffEveryScreenMovesOntoThePrimary();
    void hiddenNoteColumnStaysHidden();
    void widthsOfFewerColumnsStillApply();
    void damagedOrMissingFileIsIgnored_data();
    void damagedOrMissingFileIsIgnored();

private:
    QTemporaryDir m_config;
};

void WindowMemoryTest::initTestCase()
{
    // Set before a test builds a window, so that what is looked up under this variable lands in a
    // temporary folder, which goes with the test object.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void WindowMemoryTest::placeAndSizesComeBack()
{
    TempAppFolder app;
    // With an available area starting at 0,0 this spans 12,20 to 771,499, so the screen must offer
    // at least 772 by 500.
    const QRect place(Available().topLeft() + QPoint(12, 20), QSize(760, 480));
    QList<int> mainSizes, taskSizes;
    {
        // The block destroys the first window before the second is built over the same folder, as
        // a restart would.
        Run first(app);
        first.window->setGeometry(place);
        // The platform confirms the new size later; the splitters are set once it has.
        QTest::qWait(20);
        QTRY_COMPARE(first.window->geometry(), place);
        first.Splitter("Splitter1")->setSizes({ 300, 450 }); // the left panel keeps its title bar whole
        first.Splitter("splitTaskList")->setSizes({ 200, 200 });
        first.HistoryHeader()->resizeSection(1, 150);
        // QSplitter spreads surplus or missing space over its panes, so the sizes it settled on
        // are read back and compared later, not the ones asked for.
        mainSizes = first.Splitter("Splitter1")->sizes();
        taskSizes = first.Splitter("splitTaskList")->sizes();
        QCOMPARE(mainSizes.first(), 300);
        first.Close();
    }
    QVERIFY(QFile::exists(StateFile(app)));
    // The folders are compared, not the files: the window state has to lie beside setup.ini.
    QCOMPARE(QFileInfo(StateFile(app)).dir(), QFileInfo(app.File(QStringLiteral("SETUP/setup.ini"))).dir());

    Run second(app);
    QCOMPARE(second.window->geometry(), place);
    QVERIFY(!second.window->isMaximized());
    // The window's place is there at once, but splitters and columns are restored when the event
    // loop runs. The first of them is waited for; the others can then be compared directly.
    QTRY_COMPARE(second.Splitter("splitTaskList")->sizes(), taskSizes);
    QCOMPARE(second.Splitter("Splitter1")->sizes(), mainSizes);
    QCOMPARE(second.HistoryHeader()->sectionSize(1), 150);
}

void WindowMemoryTest::maximisedComesBackWithItsNormalPlace()
{
    TempAppFolder app;
    const QRect place(Available().topLeft() + QPoint(10, 10), QSize(760, 420));
    {
        Run first(app);
        first.window->setGeometry(place);
        first.window->showMaximized();
        QTRY_VERIFY(first.window->isMaximized());
        first.Close();
    }
    Run second(app);
    QVERIFY(second.window->isMaximized());
    // While maximised, geometry() is the screen-filling size; normalGeometry() is the place to
    // return to. Leaving the maximised state below shows that it is really used.
    QCOMPARE(second.window->normalGeometry(), place);
    second.window->showNormal();
    QTRY_COMPARE(second.window->geometry(), place);
}

// Hidden, then shown again, each across a restart.
void WindowMemoryTest::hiddenNoteColumnStaysHidden()
{
    TempAppFolder app;
    {
        Run first(app);
        QTest::qWait(20); // the parts were restored once the event loop ran
        QVERIFY(!first.History()->isColumnHidden(TaskLogModel::Note));
        first.History()->SetColumnShown(TaskLogModel::Note, false);
        first.Close();
    }
    {
        Run second(app);
        QTest::qWait(20);
        QVERIFY(second.History()->isColumnHidden(TaskLogModel::Note));
        second.History()->SetColumnShown(TaskLogModel::Note, true);
        second.Close();
    }
    Run third(app);
    QTest::qWait(20);
    QVERIFY(!third.History()->isColumnHidden(TaskLogModel::Note));
    // A hidden section has size 0. Had that 0 been saved as the width, the column would come back
    // shown but too narrow to see.
    QVERIFY(third.HistoryHeader()->sectionSize(TaskLogModel::Note) > 20);
}

// A file written before the note column: its widths still apply to the columns it knew.
void WindowMemoryTest::widthsOfFewerColumnsStillApply()
{
    TempAppFolder app;
    WindowState saved;
    // Widths go by column index, so column 1 gets 140. Note gets nothing from this list, which
    // must not be taken for hidden.
    saved.sizes.insert(QStringLiteral("gridTaskLog"), { 234, 140, 120, 120 });
    QVERIFY(WriteWindowState(saved, StateFile(app)));
    Run run(app);
    QTRY_COMPARE(run.HistoryHeader()->sectionSize(1), 140);
    QVERIFY(!run.History()->isColumnHidden(TaskLogModel::Note));
}

void WindowMemoryTest::placeOffEveryScreenMovesOntoThePrimary()
{
    TempAppFolder app;
    WindowState saved;
    // Wrong in two ways: the place lies beyond the screen's bottom right corner, and the width is
    // larger than the screen.
    saved.normalGeometry = QRect(Available().right() + 3000, Available().bottom() + 2000, 9000, 200);
    QVERIFY(WriteWindowState(saved, StateFile(app)));

    Run run(app);
    const QRect placed = run.window->geometry();
    QVERIFY2(Available().contains(placed),
        qPrintable(
            QStringLiteral("%1,%2 %3x%4").arg(placed.x()).arg(placed.y()).arg(placed.width()).arg(placed.height())));
    // The width is cut to what is available while the height, which fits, is kept: on an area of
    // 1920 by 1040 the window becomes 1920 by 200.
    QCOMPARE(placed.width(), Available().width());
    QCOMPARE(placed.height(), 200);
}

void WindowMemoryTest::damagedOrMissingFileIsIgnored_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    // The length is given because the data starts with a zero byte, where a plain C string would
    // end.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe[[[\x01=\x02\n\x00", 12);
    // Well-formed sections with unusable values. The one plain number among them, y=1, must not
    // move the window either.
    QTest::newRow("not numbers") << QByteArray("[Window]\nx=left\ny=1\nwidth=2e9\nheight=\n"
                                               "[Sizes]\nSplitter1=abc, -5\ngridTaskLog=1, -3, 1e9\n");
}

// The window opens as the first time, without a word, and leaves a sound file behind it.
void WindowMemoryTest::damagedOrMissingFileIsIgnored()
{
    QFETCH(QByteArray, content);
    TempAppFolder fresh;
    QRect firstTime;
    QList<int> firstColumns;
    {
        Run run(fresh);
        firstTime = run.window->geometry();
        for (int col = 0; col < run.HistoryHeader()->count(); ++col)
            firstColumns << run.HistoryHeader()->sectionSize(col);
    }
    TempAppFolder app;
    if (!content.isEmpty())
        app.Write(QStringLiteral("SETUP/window-state.ini"), content);
    // The window is built while the watcher lives but has to outlast it, since Close() sets up its
    // own watcher that does expect a question. Hence the optional, filled inside the block.
    std::optional<Run> run;
    {
        ModalWatcher boxes; // fails the test on any box
        run.emplace(app);
    }
    QCOMPARE(run->window->geometry(), firstTime);
    // Gives a late restore the time to happen, so that a damaged width applied after start-up
    // would still show in the comparison.
    QTest::qWait(20);
    for (int col = 1; col < run->HistoryHeader()->count(); ++col)
        QCOMPARE(run->HistoryHeader()->sectionSize(col), firstColumns[col]);
    run->Close();
    // A default QRect is not valid, so this holds only if closing wrote a real place, over the
    // damaged content where there was some.
    QVERIFY(ReadWindowState(StateFile(app)).normalGeometry.isValid());
}

QTEST_MAIN(WindowMemoryTest)
#include "WindowMemoryTest.moc"
