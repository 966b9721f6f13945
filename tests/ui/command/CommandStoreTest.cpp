// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// status, report and tasks read a fixture store made by the real store, as their own process.
#include "LauncherRun.h"
#include "core/platform/InstanceLock.h"
#include "core/store/DbTime.h"
#include "core/totals/Periods.h"
#include "core/tracking/SignOfLife.h"
#include "support/StoreTestKit.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace Qt::StringLiterals;

namespace {

// Runs the velorin command as a child process against a real store and compares its exit code and
// printed text with exact expectations. Fixture opens a store in a folder of its own, fills it and
// copies the launcher beside it, so a test that builds one shares no data with the others. The
// status tests also play the running program from this process: they start an entry, write the
// sign of life file and hold the instance lock while the command runs. The last two tests build
// bare folders instead, since they look at a store that is absent, unreadable or elsewhere.
constexpr int kWork = 1;
constexpr int kHome = 2;
constexpr int kWriting = 1;
constexpr int kMail = 2;
constexpr int kGarden = 3;

// Gives local time, as QDateTime does without a time zone, so the days and weeks in the expected
// reports are local ones too.
QDateTime At(int month, int day, int hour, int minute = 0)
{
    return QDateTime(QDate(2026, month, day), QTime(hour, minute));
}

// Work: Writing, the mail task with a comma and quotes in its name; Home: Garden. Writing has
// 12 h on Monday 30 November and 13 h on Tuesday 1 December (25 h in all); the mail task half
// an hour on Sunday 29 November, in the week before; Garden an hour on the Tuesday.
void FillFixture(TVelorinDataBase& db)
{
    // The id constants above are the numbers these inserts are counted on to produce, from 1
    // upwards in this order. Reordering the inserts without the constants would file entries under
    // the wrong task or project.
    db.InsertCategory(u"Work"_s, u"clBlack"_s);
    db.InsertCategory(u"Home"_s, u"clBlack"_s);
    db.InsertTaskList(u"Writing"_s, kWork);
    db.InsertTaskList(u"Mail, \"urgent\""_s, kWork);
    db.InsertTaskList(u"Garden"_s, kHome);
    // The two Writing entries fall in the same ISO week but in different months, so grouping by
    // week joins them (90000 s) while grouping by day or month keeps them apart (43200 s and 46800
    // s).
    db.InsertTaskLog(kWriting, kWork, At(11, 30, 8), At(11, 30, 20));
    db.InsertTaskLog(kWriting, kWork, At(12, 1, 6), At(12, 1, 19));
    db.InsertTaskLog(kMail, kWork, At(11, 29, 10), At(11, 29, 10, 30));
    db.InsertTaskLog(kGarden, kHome, At(12, 1, 20), At(12, 1, 21));
}

// The store is declared before the launcher path because the constructor needs its folder, and it
// stays open in this process while the command reads it from another.
struct Fixture {
    StoreUnderTest store;
    QString launcher;

    Fixture()
    {
        FillFixture(store.db());
        launcher = CopyLauncherInto(store.app().Path());
    }
    LauncherResult Run(const QStringList& arguments) const { return RunLauncher(launcher, arguments); }
};

// Both ends of the span count: the mail entry lies on the first day and the Garden entry on the
// last, and the reports are expected to hold both.
QStringList ReportSpan()
{
    return { u"report"_s, u"--from"_s, u"2026-11-29"_s, u"--to"_s, u"2026-12-01"_s };
}

} // namespace

class CommandStoreTest : public QObject {
    Q_OBJECT

private slots:
    void reportShowsEveryHour();
    void reportGroupsAsTheOverview_data();
    void reportGroupsAsTheOverview();
    void reportCsvQuotesNames();
    void reportJsonEscapesNames();
    void tasksListsNamesAndProjects();
    void statusTimesOnlyARunningProgramsOpenEntry_data();
    void statusTimesOnlyARunningProgramsOpenEntry();
    void statusFormatFillsPlaceholders();
    void statusSpeaksTheLocalesLanguage();
    void missingOrDamagedStoreFails_data();
    void missingOrDamagedStoreFails();
    void readsTheStoreWhereTheProgramKeepsIt_data();
    void readsTheStoreWhereTheProgramKeepsIt();
};

// Compares the whole table, so column widths and order count as well. Hours run on past 24 instead
// of turning into days: 25:30:00 for Work and 1:00:00 for Home make 26:30:00.
void CommandStoreTest::reportShowsEveryHour()
{
    Fixture fixture;
    const LauncherResult result = fixture.Run(ReportSpan());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
        u"2026-11-29 to 2026-12-01\n"
        "\n"
        "Project / Task       Total\n"
        "Work              25:30:00\n"
        "  Writing         25:00:00\n"
        "  Mail, \"urgent\"   0:30:00\n"
        "Home               1:00:00\n"
        "  Garden           1:00:00\n"
        "Total             26:30:00\n"_s);
    // An entry belongs to the day it starts on: Sunday's mail is left out from Monday on.
    const LauncherResult fromMonday = fixture.Run({ u"report"_s, u"--from=2026-11-30"_s, u"--to=2026-12-01"_s });
    QVERIFY(!fromMonday.out.contains(u"Mail"_s));
    // The total is 25 h of Writing and 1 h of Garden. There are fewer spaces than in the table
    // above because the name column fits its longest text: 16 characters with the indented mail
    // task, 14 for the heading once that task is gone.
    QVERIFY2(fromMonday.out.endsWith(u"\nTotal           26:00:00\n"_s), qPrintable(fromMonday.out));
}

// Each expected line is Writing's sum for the period that contains 1 December. By day or month
// that is the Tuesday alone, 13 h or 46800 s; by week the Monday joins it, giving 25 h or 90000 s.
void CommandStoreTest::reportGroupsAsTheOverview_data()
{
    QTest::addColumn<QString>("by");
    QTest::addColumn<int>("period");
    QTest::addColumn<QString>("writingLine");
    QTest::newRow("days") << u"day"_s << int(TotalsPeriod::Day) << u"Work,Writing,2026-12-01,46800,13:00:00"_s;
    QTest::newRow("weeks") << u"week"_s << int(TotalsPeriod::Week) << u"Work,Writing,2026-W49,90000,25:00:00"_s;
    QTest::newRow("months") << u"month"_s << int(TotalsPeriod::Month) << u"Work,Writing,2026-12,46800,13:00:00"_s;
}

// Every line of the CSV is the overview's own sum for that task and period.
void CommandStoreTest::reportGroupsAsTheOverview()
{
    QFETCH(QString, by);
    QFETCH(int, period);
    QFETCH(QString, writingLine);
    Fixture fixture;
    const LauncherResult result = fixture.Run(ReportSpan() + QStringList{ u"--by"_s, by, u"--csv"_s });
    QCOMPARE(result.exitCode, 0);
    // The last line ends in CRLF too, so the split leaves an empty piece behind it, which must not
    // be taken for a data line.
    QStringList lines = result.out.split(u"\r\n"_s, Qt::SkipEmptyParts);
    QCOMPARE(lines.takeFirst(), u"project,task,period,seconds,duration"_s);
    QVERIFY2(lines.contains(writingLine), qPrintable(result.out));

    QStringList overview;
    // Asks the database in this process for the same span and brings its rows to the form
    // task|period|seconds. Durations come in milliseconds, hence the division.
    for (const PeriodTotalRow& row :
        fixture.store.db().PeriodTotals(QDate(2026, 11, 29), QDate(2026, 12, 1), TotalsPeriod(period)))
        overview << row.taskName + u'|' + PeriodLabel(row.period, TotalsPeriod(period)) + u'|'
                + QString::number(row.durationMs / 1000);
    QStringList command;
    for (const QString& line : lines) {
        // This split also cuts at the comma inside the quoted mail name, so the fields are counted
        // from the end. That line gives 6 pieces: mid(1, 2) joins the two halves of the name
        // again, the period is piece 3 and the seconds are piece 4. It works as long as no project
        // name holds a comma.
        const QStringList fields = line.split(u',');
        command << fields.mid(1, fields.size() - 4).join(u',').remove(u'"') + u'|' + fields.at(fields.size() - 3) + u'|'
                + fields.at(fields.size() - 2);
    }
    // Quotes were dropped from the command's names above, so they go here too;
    // reportCsvQuotesNames checks the quoting itself.
    for (QString& line : overview)
        line.remove(u'"');
    // Lists are compared in order, so the command must also print its rows in the overview's
    // sequence.
    QCOMPARE(command, overview);
}

// A name with a comma or quotes is wrapped in quotes and its inner quotes are doubled, while plain
// names stay bare. Without --by there is no period column.
void CommandStoreTest::reportCsvQuotesNames()
{
    Fixture fixture;
    const LauncherResult result = fixture.Run(ReportSpan() + QStringList{ u"--csv"_s });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out,
        u"project,task,seconds,duration\r\n"
        "Work,Writing,90000,25:00:00\r\n"
        "Work,\"Mail, \"\"urgent\"\"\",1800,0:30:00\r\n"
        "Home,Garden,3600,1:00:00\r\n"_s);
}

void CommandStoreTest::reportJsonEscapesNames()
{
    Fixture fixture;
    const LauncherResult result = fixture.Run(ReportSpan() + QStringList{ u"--json"_s, u"--by"_s, u"week"_s });
    QJsonParseError error;
    const QJsonObject report = QJsonDocument::fromJson(result.out.toUtf8(), &error).object();
    // Checked before the values, because reading from an object that failed to parse would only
    // give zeros and empty texts and hide the cause.
    QCOMPARE(error.error, QJsonParseError::NoError);
    // 90000 s of Writing, 1800 s of mail and 3600 s of Garden.
    QCOMPARE(report[u"total_seconds"_s].toInt(), 95400);
    QCOMPARE(report[u"periods"_s].toArray().toVariantList(), QVariantList({ u"2026-W48"_s, u"2026-W49"_s }));
    const QJsonObject mail = report[u"projects"_s][0][u"tasks"_s][1].toObject();
    QCOMPARE(mail[u"task"_s].toString(), u"Mail, \"urgent\""_s);
    // A task's list runs parallel to the report's list of periods and has a zero where nothing was
    // logged: half an hour in W48, none in W49.
    QCOMPARE(mail[u"periods"_s].toArray().toVariantList(), QVariantList({ 1800, 0 }));
}

// Prints one task per line with a tab before the project. The name is written as it is, since a
// comma or quote in it cannot be mistaken for the tab.
void CommandStoreTest::tasksListsNamesAndProjects()
{
    Fixture fixture;
    const LauncherResult result = fixture.Run({ u"tasks"_s });
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.out, u"Writing\tWork\nMail, \"urgent\"\tWork\nGarden\tHome\n"_s);
}

// Timing is reported when three things hold together: the lock is held, a sign of life exists and
// its entry is still open. Each of the other rows takes away one of them.
void CommandStoreTest::statusTimesOnlyARunningProgramsOpenEntry_data()
{
    QTest::addColumn<bool>("lockHeld");
    QTest::addColumn<bool>("signOfLife");
    QTest::addColumn<bool>("entryEnded");
    QTest::addColumn<bool>("timing");
    QTest::newRow("timing") << true << true << false << true;
    QTest::newRow("program not running: a crash's leftovers") << false << true << false << false;
    QTest::newRow("no sign of life") << true << false << false << false;
    QTest::newRow("stale sign of life: its entry has ended") << true << true << true << false;
}

void CommandStoreTest::statusTimesOnlyARunningProgramsOpenEntry()
{
    QFETCH(bool, lockHeld);
    QFETCH(bool, signOfLife);
    QFETCH(bool, entryEnded);
    QFETCH(bool, timing);
    Fixture fixture;
    TVelorinDataBase& db = fixture.store.db();
    // Starts in the past so that the elapsed time has a known lower bound.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-90);
    const int entry = db.StartTaskLog(kMail, kWork, start);
    // Ends the entry after 60 of its 90 seconds, while the file written next still names it as the
    // current one.
    if (entryEnded)
        db.EndTaskLogAt(entry, { start, kMail, kWork }, start.addSecs(60));
    if (signOfLife)
        QVERIFY(SignOfLifeFile::Write(fixture.store.app().File(u"TEMP/SignOfLife.txt"_s),
            { entry, kMail, kWork, u"Mail, \"urgent\""_s, start, start, {} }));
    // The lock object has to live until the last run below. Where the row wants no running program
    // it is made but not acquired.
    InstanceLock lock = InstanceLock::InFolder(fixture.store.app().File(u"DATA"_s), u"Velorin"_s);
    if (lockHeld)
        QCOMPARE(lock.TryAcquire(), InstanceLock::Outcome::Taken);

    const LauncherResult result = fixture.Run({ u"status"_s, u"--json"_s });
    QCOMPARE(result.exitCode, 0);
    const QJsonObject status = QJsonDocument::fromJson(result.out.toUtf8()).object();
    QCOMPARE(status[u"timing"_s].toBool(), timing);
    if (!timing) {
        // Not timing is an ordinary answer with exit code 0, and the JSON then holds nothing but
        // the flag. A format prints a bare line end, not its unfilled placeholder.
        QCOMPARE(result.out, u"{\"timing\":false}\n"_s);
        QCOMPARE(fixture.Run({ u"status"_s }).out, u"not timing\n"_s);
        QCOMPARE(fixture.Run({ u"status"_s, u"--format"_s, u"{task}"_s }).out, u"\n"_s);
        return;
    }
    QCOMPARE(status[u"task"_s].toString(), u"Mail, \"urgent\""_s);
    QCOMPARE(status[u"project"_s].toString(), u"Work"_s);
    // Compared in whole seconds, because the ISO text carries no milliseconds while the current
    // time used as start does.
    QCOMPARE(
        QDateTime::fromString(status[u"start"_s].toString(), Qt::ISODate).toSecsSinceEpoch(), start.toSecsSinceEpoch());
    // A lower bound only: starting the process takes time of its own.
    QVERIFY(status[u"elapsed_seconds"_s].toInt() >= 90);
}

// A run of more than a day shows all its hours, never a day less.
void CommandStoreTest::statusFormatFillsPlaceholders()
{
    Fixture fixture;
    // 25 hours back is 90000 s, expected as 25:00:0x and as 1500 whole minutes.
    const QDateTime start = QDateTime::currentDateTime().addSecs(-25 * 3600);
    const int entry = fixture.store.db().StartTaskLog(kGarden, kHome, start);
    QVERIFY(SignOfLifeFile::Write(
        fixture.store.app().File(u"TEMP/SignOfLife.txt"_s), { entry, kGarden, kHome, u"Garden"_s, start, start, {} }));
    InstanceLock lock = InstanceLock::InFolder(fixture.store.app().File(u"DATA"_s), u"Velorin"_s);
    QCOMPARE(lock.TryAcquire(), InstanceLock::Outcome::Taken);

    const LauncherResult result
        = fixture.Run({ u"status"_s, u"--format"_s, u"{project}/{task} {elapsed} {elapsed_minutes}m {start} {x}"_s });
    QCOMPARE(result.exitCode, 0);
    const QString startText = start.toString(u"yyyy-MM-dd HH:mm"_s); // not today: with its date
    // The last digit of the seconds is left open for the time the launcher needs to start. A
    // placeholder the command does not know, {x}, stays in the text as written.
    QVERIFY2(QRegularExpression(
                 u"^Home/Garden 25:00:0\\d 1500m "_s + QRegularExpression::escape(startText) + u" \\{x\\}\n$"_s)
                 .match(result.out)
                 .hasMatch(),
        qPrintable(result.out));
    QVERIFY(fixture.Run({ u"status"_s }).out.startsWith(u"Garden (Home) since "_s + startText + u", 25:00:0"_s));
}

void CommandStoreTest::statusSpeaksTheLocalesLanguage()
{
    Fixture fixture;
    QProcessEnvironment korean;
    // RunLauncher merges these values last, so this one replaces its C locale, which would
    // otherwise take precedence over LANG.
    korean.insert(u"LC_ALL"_s, u""_s);
    korean.insert(u"LANG"_s, u"ko_KR.UTF-8"_s);
    QCOMPARE(RunLauncher(fixture.launcher, { u"status"_s }, korean).out, u"측정 중이 아님\n"_s);
    // A language file that lacks the key: the English text.
    fixture.store.app().Write(u"LANGUAGE/KOR.txt"_s, "[Language]\nMSG_CLI_STOPPED=x\n");
    QCOMPARE(RunLauncher(fixture.launcher, { u"status"_s }, korean).out, u"not timing\n"_s);
}

void CommandStoreTest::missingOrDamagedStoreFails_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("reason");
    // Marks the rows without a file, as an empty content already stands for a file of zero bytes.
    const QByteArray missing = QByteArrayLiteral("(missing)");
    const QByteArray damaged = QByteArray("this is no database").repeated(400);
    QTest::newRow("status, missing") << u"status"_s << missing << u"there is no database at %1"_s;
    QTest::newRow("report, missing") << u"report"_s << missing << u"there is no database at %1"_s;
    QTest::newRow("status, damaged") << u"status"_s << damaged
                                     << u"the database %1 cannot be read: file is not a database"_s;
    QTest::newRow("tasks, damaged") << u"tasks"_s << damaged
                                    << u"the database %1 cannot be read: file is not a database"_s;
    // SQLite takes a file of zero bytes for a valid database without tables, so opening it
    // succeeds and the first query is what fails.
    QTest::newRow("report, empty file") << u"report"_s << QByteArray()
                                        << u"the database %1 cannot be read: no such table: TaskLog.DAT"_s;
}

// A failure gives exit code 1, nothing on standard output and one line with the full path on
// standard error. Afterwards the folder must be as it was, since a command that reads must neither
// create nor repair a store.
void CommandStoreTest::missingOrDamagedStoreFails()
{
    QFETCH(QString, command);
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    TempAppFolder app;
    const QString launcher = CopyLauncherInto(app.Path());
    const QString file = app.File(u"DATA/Velorin.db"_s);
    const bool missing = content == "(missing)";
    if (!missing)
        app.Write(u"DATA/Velorin.db"_s, content);

    const LauncherResult result = RunLauncher(launcher, { command });
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, u"velorin: "_s + reason.arg(file) + u'\n');
    // SQLite creates a missing file when it opens one in its default mode; this would show it.
    QCOMPARE(QFile::exists(file), !missing);
    if (!missing) {
        QFile stored(file);
        QVERIFY(stored.open(QIODevice::ReadOnly));
        QCOMPARE(stored.readAll(), content);
    }
    // Also catches a journal or other side file left next to the database. A DATA folder that does
    // not exist lists as empty, so the count of 0 holds for it too.
    QCOMPARE(QDir(app.File(u"DATA"_s)).entryList(QDir::Files).size(), missing ? 0 : 1);
}

// DATA beside the program is used unless the INSTALLED marker is there; with the marker, or
// without DATA, the store belongs in the user's data folder.
void CommandStoreTest::readsTheStoreWhereTheProgramKeepsIt_data()
{
    QTest::addColumn<bool>("dataBeside");
    QTest::addColumn<bool>("installedMarker");
    QTest::addColumn<bool>("besideProgram");
    QTest::newRow("a copied app folder") << true << false << true;
    QTest::newRow("an installed program, DATA beside it or not") << true << true << false;
    QTest::newRow("a folder without DATA") << false << false << false;
}

// No database exists in either place, so the path in the error message tells where the command
// looked.
void CommandStoreTest::readsTheStoreWhereTheProgramKeepsIt()
{
    QFETCH(bool, dataBeside);
    QFETCH(bool, installedMarker);
    QFETCH(bool, besideProgram);
    QTemporaryDir program;
    QTemporaryDir home;
    if (dataBeside)
        QDir(program.path()).mkpath(u"DATA"_s);
    // Opening for writing is enough to create the marker, and the temporary QFile closes it at
    // once.
    if (installedMarker)
        QFile(program.filePath(u"INSTALLED"_s)).open(QIODevice::WriteOnly);
    QProcessEnvironment user;
    // Points the user's data folder at a temporary one, which keeps the real store of whoever runs
    // the test out of it.
    user.insert(u"XDG_DATA_HOME"_s, home.path());
    const LauncherResult result = RunLauncher(CopyLauncherInto(program.path()), { u"tasks"_s }, user);
    const QString store
        = besideProgram ? program.filePath(u"DATA/Velorin.db"_s) : home.filePath(u"velorin/DATA/Velorin.db"_s);
    QCOMPARE(result.err, u"velorin: there is no database at "_s + store + u'\n');
    QVERIFY(!QDir(home.path()).exists(u"velorin"_s)); // nothing made
}

QTEST_GUILESS_MAIN(CommandStoreTest)
#include "CommandStoreTest.moc"
