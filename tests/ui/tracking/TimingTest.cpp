#include "support/TimingWindow.h"

#include "core/formats/DateTimeText.h"
#include "support/ModalWatcher.h"
#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "ui/tasks/uTaskList.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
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
    const GridCell* cell = grid.Model().CellAt(col, row);
    return cell && cell->barColors.bar == kRunning.bar && cell->barColors.textOverRest == kRunning.textOverRest;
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

QStringList EntryWrites(TimingWindow& w)
{
    QSqlQuery query(w.dataBase.Database());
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
    void clicksThatChangeNothing_data();
    void clicksThatChangeNothing();
    void stopFromAnotherRow();
    void runAcrossMidnight();
    void durationPastADay();
    void clockSetBack();
    void failures_data();
    void failures();
    void endOfTheProgram_data();
    void endOfTheProgram();
    void exitLeavesTheEntryAsStarted();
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
    QVERIFY(w.Timing().Timer().isActive());
    QCOMPARE(w.TaskGrid().SelectedRow(), w.TaskGrid().FindRow(0, QStringLiteral("Read")));
    QCOMPARE(w.HistoryGrid().Cell(3, 1), QStringLiteral("-"));

    w.Tick(kSecond);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:00:01"));
    const int taskRow = w.TaskGrid().FindRow(0, QStringLiteral("Read"));
    QCOMPARE(w.TaskGrid().Cell(3, taskRow), QStringLiteral("00:00:01"));
    QVERIFY(HasRunningColors(w.TaskGrid(), 3, taskRow));
    QCOMPARE(w.HistoryGrid().Cell(1, 1), QStringLiteral("00:00:01"));
    QVERIFY(w.Timing().Timer().isActive());

    w.clock.Advance(41 * kSecond);
    w.ClickStop(QStringLiteral("Read"));
    QVERIFY(!w.Timing().TimerRunning());
    QVERIFY(!w.Timing().Timer().isActive());
    QVERIFY(!w.HeaderShown());
    QCOMPARE(w.Entries().first().end, At(2026, 12, 17, 9, 0, 42));
    // The stopped rows show their final time in the ordinary colours at once.
    QCOMPARE(w.TaskGrid().Cell(3, taskRow), QStringLiteral("00:00:42"));
    QVERIFY(!HasRunningColors(w.TaskGrid(), 3, taskRow));
    QCOMPARE(w.HistoryGrid().Cell(3, 1), DateTimeToText(At(2026, 12, 17, 9, 0, 42)));
    QCOMPARE(w.HistoryGrid().Cell(1, 1), QStringLiteral("00:00:42"));
    QVERIFY(!HasRunningColors(w.HistoryGrid(), 1, 1));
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
    QVERIFY(w.Timing().Timer().isActive());
    QCOMPARE(w.HistoryGrid().Cell(3, 1), QStringLiteral("-"));
    QCOMPARE(w.HistoryGrid().Cell(3, 2), DateTimeToText(At(2026, 12, 17, 9, 0, 5)));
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
    w.TaskList().gridTaskListButtonClick(col, row == 0 ? w.TaskGrid().FindRow(0, QStringLiteral("Write")) : row);

    QVERIFY(boxes.Seen().isEmpty());
    QCOMPARE(w.Entries().size(), entries.size());
    if (timing)
        QCOMPARE(w.Entries().first().end, entries.first().end);
    QCOMPARE(w.Timing().TimerRunning(), timing);
    QCOMPARE(w.Timing().Timer().isActive(), timing);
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
    QCOMPARE(w.HistoryGrid().Cell(1, 1), QStringLiteral("00:20:00"));

    w.ClickStop(QStringLiteral("Write"));
    const QVector<TaskLogRow> entries = w.Entries();
    QCOMPARE(entries.size(), 2);
    QCOMPARE(entries[0].start, At(2026, 12, 17, 23, 50, 0));
    QCOMPARE(entries[0].end, At(2026, 12, 17, 23, 59, 59));
    QCOMPARE(entries[1].start, At(2026, 12, 18, 0, 0, 0));
    QCOMPARE(entries[1].end, At(2026, 12, 18, 0, 10, 0));
    QCOMPARE(entries[1].taskCode, 1);
    // The listed row ends where the store ended it; the new day's piece shows from the next load.
    QCOMPARE(w.HistoryGrid().Cell(3, 1), DateTimeToText(At(2026, 12, 17, 23, 59, 59)));
    QCOMPARE(w.HistoryGrid().Cell(1, 1), QStringLiteral("00:09:59"));
}

void TimingTest::durationPastADay()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(25 * kHour);
    QCOMPARE(w.HeaderTime(), QStringLiteral("01:00:00"));
}

void TimingTest::clockSetBack()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.Tick(-kHour);
    QCOMPARE(w.HeaderTime(), QStringLiteral("00:00:00"));
    QCOMPARE(w.HistoryGrid().Cell(1, 1), QStringLiteral("00:00:00"));
    QCOMPARE(w.TaskGrid().Cell(3, w.TaskGrid().FindRow(0, QStringLiteral("Write"))), QStringLiteral("00:00:00"));

    w.ClickStop(QStringLiteral("Write"));
    QCOMPARE(w.Entries().first().end, w.Entries().first().start);
    QCOMPARE(w.HistoryGrid().Cell(7, 1), QStringLiteral("0"));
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
    QTest::newRow("end at a stop") << true << "UPDATE"
                                   << "stop" << false << "Write" << 1 << false;
    QTest::newRow("end while switching") << true << "UPDATE"
                                         << "start Ship" << true << "Write" << 1 << false;
    // The first task is stopped, the second never starts: nothing is timed, and the tick stops.
    QTest::newRow("insert while switching") << true << "INSERT"
                                            << "start Ship" << false << "" << 1 << true;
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
    QCOMPARE(w.Timing().Timer().isActive(), timerRunning);
    QCOMPARE(w.Timing().RunningTask().TaskName, runningTask);
    QCOMPARE(w.HeaderShown(), !runningTask.isEmpty());
    if (!runningTask.isEmpty())
        QCOMPARE(w.HeaderTask(), runningTask);
    QCOMPARE(w.Entries().size(), entries);
    if (entries > 0)
        QCOMPARE(w.Entries().first().end, firstEnded ? At(2026, 12, 17, 9, 1, 0) : At(2026, 12, 17, 9, 0, 0));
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
    QCOMPARE(w.Timing().Timer().isActive(), !ended);
}

void TimingTest::exitLeavesTheEntryAsStarted()
{
    TimingWindow w(At(2026, 12, 17, 9, 0, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.clock.Advance(kHour);
    ModalWatcher boxes;
    QTimer::singleShot(0, w.Find<QAction>("mExit"), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(boxes.Seen().isEmpty());
    QCOMPARE(w.Entries().size(), 1);
    QCOMPARE(w.Entries().first().end, w.Entries().first().start);
}

void TimingTest::projectDeletedWhileTimed()
{
    TimingWindow w(At(2026, 12, 17, 23, 50, 0));
    w.ClickStart(QStringLiteral("Write"));
    w.TaskList().gridCategory->SelectRow(1); // Alpha, the project of "Write"
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
    QTest::mouseClick(w.Find<QPushButton>("btDeleteCategory"), Qt::LeftButton);
    QCOMPARE(boxes.Seen().size(), 1);
    QCOMPARE(w.TaskGrid().FindRow(0, QStringLiteral("Write")), -1);
    QCOMPARE(w.HistoryGrid().RowCount(), 1);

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
