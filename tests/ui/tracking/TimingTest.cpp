// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TimingWindow.h"

#include "core/formats/DateTimeText.h"
#include "core/tracking/Durations.h"
#include "core/tracking/SignOfLife.h"
#include "support/GridReading.h"
#include "support/ModalWatcher.h"
#include "support/StoreFaults.h"
#include "support/StoreTestKit.h"
#include "support/TickProbe.h"
#include "ui/grid/Grid.h"
#include "ui/grid/GridCell.h"
#include "ui/history/uTaskLog.h"
#include "ui/models/TaskListModel.h"
#include "ui/models/TaskLogModel.h"
#include "ui/tasks/uTaskList.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

namespace {

constexpr qint64 kSecond = 1000;
constexpr qint64 kMinute = 60 * kSecond;
constexpr qint64 kHour = 60 * kMinute;

const BarColors kRunning{ { 255, 128, 128 }, { 255, 255, 255 }, { 255, 255, 255 }, { 255, 128, 128 } };

bool HasRunningColors(const Grid& grid, int col, int row)
{
    const GridCell cell = GridCell::Of(grid.model()->index(row, col));
    return cell.barColors.bar == kRunning.bar && cell.barColors.textOverRest == kRunning.textOverRest;
}

// Every write to the entries, in order, as "insert <task>" or "end <task>".
void RecordEntryWrites(TimingWindow& w)
{
    w.Execute(QStringLiteral("CREATE TEMP TABLE Writes(Seq INTEGER PRIMARY KEY, What TEXT)"));
    w.Execute(QStringLiteral("CREATE TEMP TRIGGER WrittenInsert AFTER INSERT ON \"TaskLog.DAT\" "
                             "BEGIN INSERT INTO Writes(What) VALUES('insert ' || NEW.TaskCode); END"));
    w.Execute(QStringLiteral("CREATE TEMP TRIGGER WrittenEnd AFTER UPDATE ON \"TaskLog.DAT\" "
                             "BEGIN INSERT INTO Writes(What) VALUES('end ' || NEW.TaskCode); END"));
}

// The cells of a grid's dataChanged signals, as (column, row); a range gives each of its cells.
QList<QPoint> ChangedCells(const QSignalSpy& spy)
{
    QList<QPoint> cells;
    for (const QList<QVariant>& signal : spy) {
        const auto from = signal[0].value<QModelIndex>();
        const auto to = signal[1].value<QModelIndex>();
        for (int row = from.row(); row <= to.row(); ++row)
            for (int col = from.column(); col <= to.column(); ++col)
                cells << QPoint(col, row);
    }
    return cells;
}

// Counts the signals that tell a view to lay out or reload rows it already shows.
struct ReloadSpies {
    explicit ReloadSpies(QAbstractItemModel& model)
        : removed(&model, &QAbstractItemModel::rowsRemoved)
        , reset(&model, &QAbstractItemModel::modelReset)
        , layout(&model, &QAbstractItemModel::layoutChanged)
        , inserted(&model, &QAbstractItemModel::rowsInserted)
    { }
    bool NoReload() const { return removed.isEmpty() && reset.isEmpty() && layout.isEmpty(); }
    QSignalSpy removed, reset, layout, inserted;
};

// Counts the requests to lay out a widget or any widget inside it.
struct LayoutRequests : QObject {
    explicit LayoutRequests(QWidget* root)
    {
        root->installEventFilter(this);
        for (QWidget* child : root->findChildren<QWidget*>())
            child->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::LayoutRequest)
            ++count;
        return false;
    }
    int count = 0;
};

QStringList EntryWrites(TimingWindow& w)
{
    QSqlQuery query(w.dataBase.Session().Database());
    query.exec(QStringLiteral("SELECT What FROM Writes ORDER BY Seq"));
    QStringList writes;
    while (query.next())
        writes << query.value(0).toString();
    return writes;
}

} // namespace

class TimingTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void longTaskNameIsCutInTheHeader();
    void startTickAndStop();
    void switchEndsTheFirstEntryBeforeTheSecondExists();
    void tickRedrawsOnlyTheRunningCells_data();
    void tickRedrawsOnlyTheRunningCells();
    void unseenWindowIsNotDrawnEachSecond_data();
    void unseenWindowIsNotDrawnEachSecond();
    void startSwitchAndStopChangeOneRowAndCommitOnce();
    void clicksThatChangeNothing_data();
    void clicksThatChangeNothing();
    void stopFromAnotherRow();
    void runAcrossMidnight();
    void durationPastADay();
    void clockSetBack();
    void failures_data();
    void failures();
    void failedStopIsRetried_data();
    void failedStopIsRetried();
    void shutdownWhenTheEndCannotBeStored_data();
    void shutdownWhenTheEndCannotBeStored();
    void endOfTheProgram_data();
    void endOfTheProgram();
    void exitStoresTheRunningEnd();
    void unexpectedEndAtTheNextStart_data();
    void unexpectedEndAtTheNextStart();
    void projectDeletedWhileTimed();

private:
    QTemporaryDir m_config;
};

void TimingTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void TimingTest::startTickAndStop()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Read"));

    QCOMPARE(w.Entries().size(), 1);
    const TaskLogRow entry = w.Entries().first();
    QCOMPARE(entry.taskCode, 2);
    QCOMPARE(entry.categoryCode, 1);
    QCOMPARE(entry.end, entry.start);
    QVERIFY(w.HeaderShown());
    QCOMPARE(w.HeaderTask(), QStringLiteral("Read"));
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:00:00"));
    QVERIFY(w.Timing().TimerRunning());
    QVERIFY(TickArmed(w.Timing()));
    QCOMPARE(w.TaskGrid().SelectedRow(), RowShowing(w.TaskGrid(), 0, QStringLiteral("Read")));
    QCOMPARE(ShownText(w.HistoryGrid(), 3, 0), QStringLiteral("-"));

    w.Tick(kSecond);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:00:01"));
    const int taskRow = RowShowing(w.TaskGrid(), 0, QStringLiteral("Read"));
    QCOMPARE(ShownText(w.TaskGrid(), 3, taskRow), QStringLiteral("00:00:01"));
    QVERIFY(HasRunningColors(w.TaskGrid(), 3, taskRow));
    QCOMPARE(ShownText(w.HistoryGrid(), 1, 0), QStringLiteral("00:00:01"));
    QVERIFY(TickArmed(w.Timing()));

    w.clock.Advance(41 * kSecond);
    w.ClickStop(QStringLiteral("Read"));
    QVERIFY(!w.Timing().TimerRunning());
    QVERIFY(!TickArmed(w.Timing()));
    QVERIFY(!w.HeaderShown());
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 9, 0, 42));
    // The stopped rows show their final time in the ordinary colours at once.
    QCOMPARE(ShownText(w.TaskGrid(), 3, taskRow), QStringLiteral("00:00:42"));
    QVERIFY(!HasRunningColors(w.TaskGrid(), 3, taskRow));
    QCOMPARE(ShownText(w.HistoryGrid(), 3, 0), DateTimeToText(At(2026, 12, 17, 9, 0, 42)));
    QCOMPARE(ShownText(w.HistoryGrid(), 1, 0), QStringLiteral("00:00:42"));
    QVERIFY(!HasRunningColors(w.HistoryGrid(), 1, 0));
}

void TimingTest::switchEndsTheFirstEntryBeforeTheSecondExists()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    RecordEntryWrites(w);
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(5 * kSecond);
    w.ClickStart(QStringLiteral("Ship"));

    QCOMPARE(EntryWrites(w), QStringLiteral("insert 1,end 1,insert 3").split(QLatin1Char(',')));
    QCOMPARE(w.Entries()[0].end, At(2026, 12, 17, 9, 0, 5));
    QCOMPARE(w.Entries()[1].start, At(2026, 12, 17, 9, 0, 5));
    QCOMPARE(w.HeaderTask(), QStringLiteral("Ship"));
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:00:00"));
    QCOMPARE(w.Timing().RunningTask().TaskCode, 3);
    QVERIFY(TickArmed(w.Timing()));
    QCOMPARE(ShownText(w.HistoryGrid(), 3, 0), QStringLiteral("-"));
    QCOMPARE(ShownText(w.HistoryGrid(), 3, 1), DateTimeToText(At(2026, 12, 17, 9, 0, 5)));
}

void TimingTest::tickRedrawsOnlyTheRunningCells_data()
{
    QTest::addColumn<qint64>("timedBefore"); // Read was timed for an hour today
    QTest::newRow("running row shorter than the longest") << kMinute;
    QTest::newRow("running row the longest") << 2 * kHour;
    QTest::newRow("running row just past the longest") << kHour;
}

// Each second only the running row's time and bar change, in the task grid and in the history;
// every other bar keeps its length and is not written again. The header's time takes its new text
// without laying the header out again.
void TimingTest::tickRedrawsOnlyTheRunningCells()
{
    QFETCH(qint64, timedBefore);
    TimingWindow w(At(2026, 12, 17, 12, 0, 0), [](TVelorinDataBase& db) {
        TimingWindow::TwoProjects(db);
        db.InsertTaskLog(2, 1, At(2026, 12, 17, 7, 0), At(2026, 12, 17, 8, 0));
    });
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(timedBefore);
    // What the start left to lay out is done first: each pass lays out one level of the window
    // and asks the level above.
    for (int level = 0; level < 10; ++level)
        QCoreApplication::sendPostedEvents();
    QSignalSpy tasks(w.TaskGrid().model(), &QAbstractItemModel::dataChanged);
    QSignalSpy history(w.HistoryGrid().model(), &QAbstractItemModel::dataChanged);
    // Nothing in the window lays itself out again each second: the header's time and the day's
    // total are labels of fixed size.
    LayoutRequests layouts(&w.Main());
    const QString before = w.HeaderTime();
    for (int second = 0; second < 10; ++second) // the widest digits come and go
        w.Tick(kSecond);
    QCoreApplication::sendPostedEvents();

    // While the running total is the longest, each second moves every bar of its column.
    const int writeRow = RowShowing(w.TaskGrid(), 0, QStringLiteral("Write"));
    const bool runningIsLongest = timedBefore >= kHour;
    const auto changed = [runningIsLongest](int col, int runningRow, int rows) {
        QList<QPoint> cells;
        for (int second = 0; second < 10; ++second) {
            for (int row = 0; row < rows; ++row) {
                if (runningIsLongest || row == runningRow)
                    cells << QPoint(col, row);
            }
        }
        return cells;
    };
    QCOMPARE(ChangedCells(tasks), changed(TaskListModel::Total, writeRow, ShownRows(w.TaskGrid())));
    QCOMPARE(ChangedCells(history), changed(TaskLogModel::Duration, 0, ShownRows(w.HistoryGrid())));
    QVERIFY(w.HeaderTime() != before);
    QCOMPARE(layouts.count, 0);

    // Each bar is measured against the longest total as it stands after the last second.
    const qint64 write = timedBefore + 10 * kSecond;
    const qint64 longest = std::max(write, kHour);
    const int readRow = RowShowing(w.TaskGrid(), 0, QStringLiteral("Read"));
    for (const auto& [row, total] : { std::pair{ writeRow, write }, std::pair{ readRow, kHour } }) {
        const GridCell bar = GridCell::Of(w.TaskGrid().model()->index(row, TaskListModel::Total));
        QCOMPARE(bar.barValue, BarPercent(total, longest));
        QCOMPARE(bar.text, DurationText(total));
    }
    // The history: the running entry first, then Read's hour.
    for (const auto& [row, total] : { std::pair{ 0, write }, std::pair{ 1, kHour } }) {
        const GridCell bar = GridCell::Of(w.HistoryGrid().model()->index(row, TaskLogModel::Duration));
        QCOMPARE(bar.barValue, BarPercent(total, longest));
        QCOMPARE(bar.text, DurationText(total));
    }
}

void TimingTest::unseenWindowIsNotDrawnEachSecond_data()
{
    QTest::addColumn<bool>("minimise"); // or hide, as the tray does
    QTest::newRow("minimised") << true;
    QTest::newRow("hidden") << false;
}

// While the window cannot be seen, the tick writes nothing to the header or the grids; the sign of
// life is still kept. The window shows the running time again as soon as it is back.
void TimingTest::unseenWindowIsNotDrawnEachSecond()
{
    QFETCH(bool, minimise);
    const QDateTime start = At(2026, 12, 17, 12, 0, 0);
    TimingWindow w(start);
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(kSecond);
    QSignalSpy tasks(w.TaskGrid().model(), &QAbstractItemModel::dataChanged);
    QSignalSpy history(w.HistoryGrid().model(), &QAbstractItemModel::dataChanged);
    minimise ? w.Main().showMinimized() : w.Main().hide();
    for (int second = 0; second < 40; ++second)
        w.Tick(kSecond);

    QCOMPARE(tasks.count() + history.count(), 0);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:00:01"));
    const auto record = SignOfLifeFile::Read(SignOfLifeFile::PathIn(w.app.Path()));
    QVERIFY(record && record->LastSeen >= start.addMSecs(SignOfLife::kIntervalMs));

    minimise ? w.Main().showNormal() : w.Main().show();
    const QString now = QStringLiteral("00:00:41");
    QCOMPARE(w.HeaderTime(), now);
    QCOMPARE(ShownText(w.TaskGrid(), TaskListModel::Total, RowShowing(w.TaskGrid(), 0, QStringLiteral("Write"))), now);
    QCOMPARE(ShownText(w.HistoryGrid(), TaskLogModel::Duration, 0), now);
}

// A start adds one history row, a switch ends one and adds one, a stop ends one; neither grid is
// filled again, and each command is one transaction.
void TimingTest::startSwitchAndStopChangeOneRowAndCommitOnce()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    ReloadSpies tasks(*w.TaskGrid().model());
    ReloadSpies history(*w.HistoryGrid().model());
    CommitCounter commits(w.dataBase);

    w.ClickStart(QStringLiteral("Write"));
    QCOMPARE(commits.Count(), 1);
    w.Tick(kMinute);
    w.ClickStart(QStringLiteral("Ship"));
    QCOMPARE(commits.Count(), 2);
    w.Tick(kMinute);
    w.ClickStop(QStringLiteral("Ship"));
    QCOMPARE(commits.Count(), 3);

    QVERIFY(tasks.NoReload());
    QVERIFY(tasks.inserted.isEmpty());
    QVERIFY(history.NoReload());
    QCOMPARE(history.inserted.size(), 2);
}

void TimingTest::clicksThatChangeNothing_data()
{
    QTest::addColumn<bool>("timing");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("row"); // 0: the row of "Write"
    QTest::newRow("Start on the running row") << true << 1 << 0;
    QTest::newRow("Stop while idle") << false << 2 << 0;
    QTest::newRow("a start without a row") << false << 1 << -1;
    QTest::newRow("a start past the last row") << true << 1 << 99;
    QTest::newRow("the name column") << true << 0 << 0;
}

void TimingTest::clicksThatChangeNothing()
{
    QFETCH(bool, timing);
    QFETCH(int, col);
    QFETCH(int, row);
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    if (timing)
        w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kMinute);
    const TRunningTask before = w.Timing().RunningTask();
    const QVector<TaskLogRow> entries = w.Entries();

    ModalWatcher boxes;
    w.TaskList().gridTaskListButtonClick(
        col, row == 0 ? RowShowing(w.TaskGrid(), 0, QStringLiteral("Write")) + 1 : row);

    QVERIFY(boxes.Seen().isEmpty());
    QCOMPARE(w.Entries().size(), entries.size());
    if (timing)
        QCOMPARE(w.Entries().first().end, entries.first().end);
    QCOMPARE(w.Timing().TimerRunning(), timing);
    QCOMPARE(TickArmed(w.Timing()), timing);
    QCOMPARE(w.Timing().RunningTask().TaskLogCode, before.TaskLogCode);
    QCOMPARE(w.Timing().RunningTask().StartTime, before.StartTime);
    QCOMPARE(w.HeaderShown(), timing);
}

void TimingTest::stopFromAnotherRow()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kMinute);
    w.ClickStop(QStringLiteral("Ship"));
    QVERIFY(!w.Timing().TimerRunning());
    QCOMPARE(w.Entries().size(), 1);
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 9, 1, 0));
    QCOMPARE(w.Timing().RunningTask().TaskCode, 0);
}

void TimingTest::runAcrossMidnight()
{
    TimingWindow w(At(2026, 12, 17, 23, 50, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(20 * kMinute);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:20:00"));
    // The history moved on to the new day; the run shows on the day it started.
    QCOMPARE(ShownRows(w.HistoryGrid()), 0);
    w.TaskLog().ShowPreviousDay();
    QCOMPARE(ShownText(w.HistoryGrid(), 1, 0), QStringLiteral("00:20:00"));

    w.ClickStop(QStringLiteral("Write"));
    const QVector<TaskLogRow> entries = w.Entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].start, At(2026, 12, 17, 23, 50, 0));
    QCOMPARE(entries[0].end, At(2026, 12, 17, 23, 59, 59, 999));
    QCOMPARE(entries[1].start, At(2026, 12, 18, 0, 0, 0));
    QCOMPARE(entries[1].end, At(2026, 12, 18, 0, 10, 0));
    QCOMPARE(entries[1].taskCode, 1);
    // Midnight costs the pieces one millisecond of the run, not a second.
    QCOMPARE(entries[0].start.msecsTo(entries[0].end) + entries[1].start.msecsTo(entries[1].end), 20 * kMinute - 1);
    // The listed row ends where the store ended it; the new day's piece shows from the next load.
    QCOMPARE(ShownText(w.HistoryGrid(), 3, 0), DateTimeToText(At(2026, 12, 17, 23, 59, 59, 999)));
    QCOMPARE(ShownText(w.HistoryGrid(), 1, 0), QStringLiteral("00:09:59"));
}

void TimingTest::durationPastADay()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(25 * kHour + 4000);
    QCOMPARE(w.HeaderTime(), QStringLiteral("25:00:04"));
    QCOMPARE(
        ShownText(w.TaskGrid(), 3, RowShowing(w.TaskGrid(), 0, QStringLiteral("Write"))), QStringLiteral("25:00:04"));
    w.TaskLog().ShowDay(QDate(2026, 12, 17)); // the history moved on to the new day at midnight
    QCOMPARE(ShownText(w.HistoryGrid(), 1, 0), QStringLiteral("25:00:04"));

    // A longer text: the header's label and its box grow to show it whole.
    w.Tick(101 * kHour);
    QCOMPARE(w.HeaderTime(), QStringLiteral("126:00:04"));
    auto* box = w.Find<QFrame>("panDurationTime");
    box->layout()->activate();
    auto* label = w.Find<QLabel>("lblDurationTime");
    QVERIFY(label->contentsRect().width() >= label->fontMetrics().horizontalAdvance(label->text()));
    QVERIFY(box->rect().contains(label->geometry()));
    QVERIFY(!label->geometry().intersects(w.Find<QLabel>("lblDuration")->geometry()));
}

void TimingTest::clockSetBack()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(-kHour);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:00:00"));
    QCOMPARE(ShownText(w.HistoryGrid(), 1, 0), QStringLiteral("00:00:00"));
    QCOMPARE(
        ShownText(w.TaskGrid(), 3, RowShowing(w.TaskGrid(), 0, QStringLiteral("Write"))), QStringLiteral("00:00:00"));

    w.ClickStop(QStringLiteral("Write"));
    QCOMPARE(w.Entries().first().end, w.Entries().first().start);
    QCOMPARE(w.TaskLog().Entries().RowAt(0).storedMs, 0);
}

void TimingTest::failures_data()
{
    QTest::addColumn<bool>("timingFirst");
    QTest::addColumn<QString>("failing"); // the statement that fails
    QTest::addColumn<QString>("click"); // "start Ship" or "stop"
    QTest::addColumn<bool>("timerRunning");
    QTest::addColumn<QString>("runningTask"); // the header's task; empty: none
    QTest::addColumn<int>("entries");
    QTest::addColumn<bool>("firstEnded"); // the first entry holds its end rather than its start
    QTest::newRow("insert at a start out of idle") << false << "INSERT"
                                                   << "start Ship" << false << "" << 0 << false;
    // A task is not stopped until its end is stored: it stays timed.
    QTest::newRow("end at a stop") << true << "UPDATE"
                                   << "stop" << true << "Write" << 1 << false;
    QTest::newRow("end while switching") << true << "UPDATE"
                                         << "start Ship" << true << "Write" << 1 << false;
    // A switch is one transaction: its stop is not stored either, and the first task stays timed.
    QTest::newRow("insert while switching") << true << "INSERT"
                                            << "start Ship" << true << "Write" << 1 << false;
}

void TimingTest::failures()
{
    QFETCH(bool, timingFirst);
    QFETCH(QString, failing);
    QFETCH(QString, click);
    QFETCH(bool, timerRunning);
    QFETCH(QString, runningTask);
    QFETCH(int, entries);
    QFETCH(bool, firstEnded);
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    if (timingFirst)
        w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kMinute);
    w.Execute(QStringLiteral("CREATE TEMP TRIGGER Fail BEFORE %1 ON \"TaskLog.DAT\" "
                             "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END")
                  .arg(failing));

    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    if (click == QLatin1String("stop"))
        w.ClickStop(QStringLiteral("Write"));
    else
        w.ClickStart(QStringLiteral("Ship"));

    QCOMPARE(boxes.Seen().size(), 1);
    QCOMPARE(boxes.Seen().first().icon, QMessageBox::Critical);
    QVERIFY(boxes.Seen().first().text.contains(QStringLiteral("the disk is full")));
    QCOMPARE(w.Timing().TimerRunning(), timerRunning);
    QCOMPARE(TickArmed(w.Timing()), timerRunning);
    QCOMPARE(w.Timing().RunningTask().TaskName, runningTask);
    QCOMPARE(w.HeaderShown(), !runningTask.isEmpty());
    if (!runningTask.isEmpty())
        QCOMPARE(w.HeaderTask(), runningTask);
    QCOMPARE(w.Entries().size(), entries);
    if (entries > 0)
        QCOMPARE(w.Entries().first().end, firstEnded ? At(2026, 12, 17, 9, 1, 0) : At(2026, 12, 17, 9, 0, 0));
}

void TimingTest::failedStopIsRetried_data()
{
    QTest::addColumn<StoreFault::Kind>("fault");
    QTest::newRow("a trigger aborts the write") << StoreFault::Kind::Trigger;
    QTest::newRow("the database is read-only") << StoreFault::Kind::ReadOnly;
    QTest::newRow("another program holds the lock") << StoreFault::Kind::Lock;
}

void TimingTest::failedStopIsRetried()
{
    QFETCH(StoreFault::Kind, fault);
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kMinute);
    StoreFault injected(w.dataBase, fault);

    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    w.ClickStop(QStringLiteral("Write"));
    QCOMPARE(boxes.Seen().size(), 1);
    QVERIFY2(boxes.Seen().first().text.contains(injected.MessagePart()), qPrintable(boxes.Seen().first().text));
    // Still timed, still ticking, and the header says the stop failed.
    QVERIFY(w.Timing().TimerRunning());
    QVERIFY(TickArmed(w.Timing()));
    QVERIFY(w.HeaderShown());
    QCOMPARE(w.HeaderTask(), QStringLiteral("Write"));
    QCOMPARE(w.Find<QLabel>("lblTaskInProgress")->text(), QStringLiteral("Stop failed :"));
    w.Tick(kMinute);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:02:00"));

    injected.Lift();
    w.ClickStop(QStringLiteral("Write"));
    QCOMPARE(boxes.Seen().size(), 1);
    QVERIFY(!w.Timing().TimerRunning());
    QVERIFY(!w.HeaderShown());
    QCOMPARE(w.Find<QLabel>("lblTaskInProgress")->text(), QStringLiteral("Task in progress :"));
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 9, 2, 0));
}

void TimingTest::shutdownWhenTheEndCannotBeStored_data()
{
    QTest::addColumn<QString>("how"); // "close" (the question answered Yes), "exit" or "session"
    QTest::addColumn<QList<QMessageBox::StandardButton>>("answers"); // to the time-not-saved box
    QTest::addColumn<bool>("ends");
    using B = QMessageBox::StandardButton;
    QTest::newRow("close, cancelled: runs on, still timed") << "close" << QList<B>{ B::Cancel } << false;
    QTest::newRow("close, retried, then discarded") << "close" << QList<B>{ B::Retry, B::Discard } << true;
    QTest::newRow("session end, discarded") << "session" << QList<B>{ B::Discard } << true;
    QTest::newRow("exit, retried, then discarded") << "exit" << QList<B>{ B::Retry, B::Discard } << true;
}

// Every attempt fails (another program holds the lock): the program ends only after the user has
// been told that the time cannot be saved.
void TimingTest::shutdownWhenTheEndCannotBeStored()
{
    QFETCH(QString, how);
    QFETCH(QList<QMessageBox::StandardButton>, answers);
    QFETCH(bool, ends);
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kHour);
    StoreFault lock(w.dataBase, StoreFault::Kind::Lock);

    ModalWatcher boxes;
    const bool asksFirst = how == QLatin1String("close");
    if (asksFirst)
        boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
    for (QMessageBox::StandardButton answer : answers)
        boxes.Expect(ModalWatcher::Click(answer));
    bool closed = true;
    if (how == QLatin1String("session")) {
        w.Main().WMQueryEndSession();
    } else if (how == QLatin1String("exit")) {
        QTimer::singleShot(0, w.Find<QAction>("mExit"), &QAction::trigger);
        closed = QApplication::exec() == 0;
    } else {
        closed = w.Main().close();
    }

    QCOMPARE(boxes.Pending(), 0);
    QCOMPARE(boxes.Seen().size(), answers.size() + (asksFirst ? 1 : 0));
    for (qsizetype i = asksFirst ? 1 : 0; i < boxes.Seen().size(); ++i) {
        QCOMPARE(boxes.Seen()[i].objectName, QStringLiteral("timeNotSaved"));
        QCOMPARE(boxes.Seen()[i].icon, QMessageBox::Critical);
        QVERIFY(boxes.Seen()[i].text.contains(QStringLiteral("Write")));
        QVERIFY(boxes.Seen()[i].text.contains(QStringLiteral("locked")));
    }
    QCOMPARE(closed, ends);
    QVERIFY(w.Timing().TimerRunning());
    // What the box promised: the next start offers to keep the time.
    QVERIFY(SignOfLifeFile::Read(SignOfLifeFile::PathIn(w.app.Path())).has_value());
    lock.Lift();
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 9, 0, 0));
    if (!ends) {
        // The task is still timed: a later close stores its end.
        boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
        QVERIFY(w.Main().close());
        QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 10, 0, 0));
    }
}

void TimingTest::endOfTheProgram_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<int>("boxes");
    QTest::addColumn<bool>("ended");
    QTest::newRow("close, Yes") << "Yes" << 1 << true;
    QTest::newRow("close, No") << "No" << 1 << false;
    QTest::newRow("end of the session") << "session" << 0 << true;
}

void TimingTest::endOfTheProgram()
{
    QFETCH(QString, how);
    QFETCH(int, boxes);
    QFETCH(bool, ended);
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kHour);

    ModalWatcher watcher;
    watcher.Expect(ModalWatcher::Click(how == QLatin1String("Yes") ? QMessageBox::Yes : QMessageBox::No));
    if (how == QLatin1String("session"))
        w.Main().WMQueryEndSession();
    else
        w.Main().close();

    QCOMPARE(watcher.Seen().size(), boxes);
    QCOMPARE(w.Timing().TimerRunning(), !ended);
    QCOMPARE(w.Entries().first().end, ended ? At(2026, 12, 17, 10, 0, 0) : At(2026, 12, 17, 9, 0, 0));
    QCOMPARE(TickArmed(w.Timing()), !ended);
}

// Exit asks nothing, but stores the running task's end first, as the end of a session does.
void TimingTest::exitStoresTheRunningEnd()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kHour);
    ModalWatcher boxes;
    QTimer::singleShot(0, w.Find<QAction>("mExit"), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(boxes.Seen().isEmpty());
    QVERIFY(!w.Timing().TimerRunning());
    QCOMPARE(w.Entries().size(), 1);
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 10, 0, 0));
    // The run is stored: nothing to ask about at the next start.
    QVERIFY(!QFile::exists(SignOfLifeFile::PathIn(w.app.Path())));
}

void TimingTest::unexpectedEndAtTheNextStart_data()
{
    QTest::addColumn<QDateTime>("start");
    QTest::addColumn<QDateTime>("lastSeen");
    QTest::addColumn<bool>("entryEnded"); // the entry was ended after the record was written
    QTest::addColumn<QMessageBox::StandardButton>("answer"); // NoButton: no question
    QTest::addColumn<QStringList>("entries");
    const QDateTime nine = At(2026, 12, 17, 9, 0);
    QTest::newRow("Yes keeps the time until the last sign of life")
        << nine << At(2026, 12, 17, 9, 40, 30) << false << QMessageBox::Yes
        << QStringList{ Span(nine, At(2026, 12, 17, 9, 40, 30)) };
    QTest::newRow("Yes across midnight is split")
        << At(2026, 12, 17, 23, 50) << At(2026, 12, 18, 0, 20) << false << QMessageBox::Yes
        << QStringList{ Span(At(2026, 12, 17, 23, 50), At(2026, 12, 17, 23, 59, 59, 999)),
               Span(At(2026, 12, 18), At(2026, 12, 18, 0, 20)) };
    QTest::newRow("No leaves the entry as it is")
        << nine << At(2026, 12, 17, 9, 40, 30) << false << QMessageBox::No << QStringList{ Span(nine, nine) };
    QTest::newRow("an entry ended since asks nothing")
        << nine << At(2026, 12, 17, 9, 40, 30) << true << QMessageBox::NoButton
        << QStringList{ Span(nine, At(2026, 12, 17, 10)) };
}

// The store and TEMP/ as a kill while timing leaves them: the entry with its end equal to its
// start, and the running task's last sign of life.
void TimingTest::unexpectedEndAtTheNextStart()
{
    QFETCH(QDateTime, start);
    QFETCH(QDateTime, lastSeen);
    QFETCH(bool, entryEnded);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(QStringList, entries);
    ModalWatcher boxes;
    if (answer != QMessageBox::NoButton)
        boxes.Expect(ModalWatcher::Click(answer));
    QString recordPath;
    TimingWindow w(At(2026, 12, 18, 11, 0), [&](TVelorinDataBase& db) {
        TimingWindow::TwoProjects(db);
        const int code = db.InsertTaskLog(1, 1, start, start);
        if (entryEnded)
            db.UpdateTaskLog(code, 1, 1, start, At(2026, 12, 17, 10));
        recordPath
            = SignOfLifeFile::PathIn(QFileInfo(db.Session().DatabasePath()).absolutePath() + QStringLiteral("/.."));
        QVERIFY(SignOfLifeFile::Write(recordPath, { code, 1, 1, QStringLiteral("Write"), start, lastSeen, {} }));
    });

    if (answer == QMessageBox::NoButton) {
        QVERIFY(boxes.Seen().isEmpty());
    } else {
        QCOMPARE(boxes.Seen().size(), 1);
        QCOMPARE(boxes.Seen().first().objectName, QStringLiteral("unexpectedEndQuestion"));
        QCOMPARE(boxes.Seen().first().icon, QMessageBox::Warning);
        QCOMPARE(boxes.Seen().first().defaultButton, QMessageBox::No);
        const QString seen = DateTimeToText(lastSeen);
        QCOMPARE(boxes.Seen().first().text,
            QStringLiteral("Write was being timed from %1 when Velorin stopped unexpectedly, last seen at %2. "
                           "Keep the time until %2?")
                .arg(DateTimeToText(start), seen));
    }
    QStringList stored;
    for (const TaskLogRow& row : w.Entries())
        stored << Span(row.start, row.end);
    QCOMPARE(stored, entries);
    QVERIFY(!QFile::exists(recordPath));
}

void TimingTest::projectDeletedWhileTimed()
{
    TimingWindow w(At(2026, 12, 17, 23, 50, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.TaskList().gridCategory->SelectRowOrNone(0); // Alpha, the project of "Write"
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
    QTest::mouseClick(w.Find<QPushButton>("btDeleteCategory"), Qt::LeftButton);
    QCOMPARE(boxes.Seen().size(), 1);
    QCOMPARE(RowShowing(w.TaskGrid(), 0, QStringLiteral("Write")), -1);
    QCOMPARE(ShownRows(w.HistoryGrid()), 0);

    // The timing goes on past midnight, and its stop writes nothing for the deleted task.
    w.Tick(20 * kMinute);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:20:00"));
    QVERIFY(w.Timing().TimerRunning());
    w.ClickStop(QStringLiteral("Ship"));
    QVERIFY(boxes.Seen().size() == 1);
    QVERIFY(w.Entries().isEmpty());
    QVERIFY(!w.Timing().TimerRunning());
    QCOMPARE(w.Timing().RunningTask().TaskCode, 0);
    QVERIFY(!w.HeaderShown());
}

// A name too long for the header box ends in "…", and the whole name is its tooltip.
void TimingTest::longTaskNameIsCutInTheHeader()
{
    const QString longName = QStringLiteral("Prepare the quarterly report for the regional offices and the board");
    TimingWindow w(At(2026, 12, 17, 9, 0), [&](TVelorinDataBase& db) {
        db.InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
        db.InsertTaskList(longName, 1);
    });
    w.ClickStart(longName);
    auto* label = w.Find<QLabel>("lblTaskName");
    QVERIFY(label->text().endsWith(QChar(0x2026)));
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->contentsRect().width());
    QCOMPARE(label->toolTip(), longName);
}

QTEST_MAIN(TimingTest)
#include "TimingTest.moc"
