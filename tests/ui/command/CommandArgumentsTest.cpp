// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The command's arguments: each wrong use exits 2 with its reason and writes nothing.
#include "LauncherRun.h"
#include "core/store/PeriodRows.h"
#include "core/totals/Periods.h"
#include "support/StoreTestKit.h"
#include "ui/command/Calendar.h"

#include <QDirIterator>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Every file below the folder with its size and time of change.
QStringList FilesIn(const QString& folder)
{
    QStringList files;
    // Hidden files are included, so that one left behind under a dotted name shows up as well.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QFileInfo file(it.next());
        // The time in milliseconds reveals a file rewritten with the same length, which its size
        // alone would not.
        files << file.filePath() + u' ' + QString::number(file.size()) + u' '
                + QString::number(file.lastModified().toMSecsSinceEpoch());
    }
    // QDirIterator promises no order, and the lists taken before and after are compared entry by
    // entry.
    files.sort();
    return files;
}

// Translates the command's own grouping into the core's, so that both calculations can be asked
// the same question. Anything but week and month counts as day.
TotalsPeriod CorePeriod(Grouping grouping)
{
    return grouping == Grouping::Week ? TotalsPeriod::Week
        : grouping == Grouping::Month ? TotalsPeriod::Month
                                      : TotalsPeriod::Day;
}

} // namespace

class CommandArgumentsTest : public QObject {
    Q_OBJECT

private slots:
    void wrongUseExitsTwoAndWritesNothing_data();
    void wrongUseExitsTwoAndWritesNothing();
    void periodsAreTheOverviewsPeriods_data();
    void periodsAreTheOverviewsPeriods();
};

void CommandArgumentsTest::wrongUseExitsTwoAndWritesNothing_data()
{
    // Each row gives the words after the program's name and the beginning of the message expected
    // after "velorin: ".
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("reason");
    QTest::newRow("unknown command") << QStringList{ u"statsu"_s } << u"unknown command 'statsu'"_s;
    QTest::newRow("unknown option") << QStringList{ u"--verbose"_s } << u"unknown option '--verbose'"_s;
    QTest::newRow("option of another command")
        << QStringList{ u"status"_s, u"--csv"_s } << u"unknown option '--csv' for 'status'"_s;
    // A flag takes no value. The message names the option without the "=yes" part.
    QTest::newRow("flag given a value") << QStringList{ u"report"_s, u"--json=yes"_s }
                                        << u"unknown option '--json' for 'report'"_s;
    QTest::newRow("stray word") << QStringList{ u"stop"_s, u"now"_s } << u"unexpected argument 'now'"_s;
    QTest::newRow("format without value")
        << QStringList{ u"status"_s, u"--format"_s } << u"option '--format' needs a value"_s;
    QTest::newRow("json and format") << QStringList{ u"status"_s, u"--json"_s, u"--format"_s, u"{task}"_s }
                                     << u"'--json' and '--format' cannot be used together"_s;
    QTest::newRow("csv and json") << QStringList{ u"report"_s, u"--csv"_s, u"--json"_s }
                                  << u"'--csv' and '--json' cannot be used together"_s;
    // The form is right but 2026 is no leap year, so the date must be checked against the calendar
    // and not just for its digits.
    QTest::newRow("day that does not exist")
        << QStringList{ u"report"_s, u"--from"_s, u"2026-02-29"_s } << u"'2026-02-29' given to --from is not a date"_s;
    // Also covers a value joined to its option by an equals sign; the message names the two
    // separately.
    QTest::newRow("date in another form")
        << QStringList{ u"report"_s, u"--to=18.12.2026"_s } << u"'18.12.2026' given to --to is not a date"_s;
    QTest::newRow("word that is no day") << QStringList{ u"report"_s, u"--from"_s, u"tomorrow"_s }
                                         << u"'tomorrow' given to --from is not a date"_s;
    // Both dates are good by themselves; it is their order that is refused.
    QTest::newRow("from after to") << QStringList{ u"report"_s, u"--from"_s, u"2026-12-02"_s, u"--to"_s,
        u"2026-12-01"_s } << u"--from 2026-12-02 is after --to 2026-12-01"_s;
    QTest::newRow("unknown period") << QStringList{ u"report"_s, u"--by"_s, u"year"_s }
                                    << u"--by takes day, week or month, not 'year'"_s;
    // "Work" belongs to --project and must not be taken for the task.
    QTest::newRow("start without task") << QStringList{ u"start"_s, u"--project"_s, u"Work"_s }
                                        << u"'start' needs the name of a task"_s;
    // An empty argument counts as no task, with the same message as a missing one.
    QTest::newRow("empty task") << QStringList{ u"start"_s, u""_s } << u"'start' needs the name of a task"_s;
    QTest::newRow("two tasks") << QStringList{ u"start"_s, u"a"_s, u"b"_s } << u"unexpected argument 'b'"_s;
    QTest::newRow("task with a line feed")
        << QStringList{ u"start"_s, u"Write\nup"_s } << u"the name given as TASK holds a line break"_s;
    // Unicode's line separator U+2028 is refused like a line feed or a return.
    QTest::newRow("task with a line separator")
        << QStringList{ u"start"_s, u"Write\u2028up"_s } << u"the name given as TASK holds a line break"_s;
    QTest::newRow("project with a return") << QStringList{ u"start"_s, u"Write"_s, u"--project"_s, u"Wo\rrk"_s }
                                           << u"the name given as --project holds a line break"_s;
    QTest::newRow("import without file") << QStringList{ u"import"_s, u"--dry-run"_s }
                                         << u"'import' needs a file or a folder to import"_s;
    QTest::newRow("import of two files") << QStringList{ u"import"_s, u"a.db"_s, u"b.db"_s }
                                         << u"unexpected argument 'b.db'"_s;
    QTest::newRow("option of another command to import")
        << QStringList{ u"import"_s, u"a.db"_s, u"--json"_s } << u"unknown option '--json' for 'import'"_s;
    // Refused outright: reading "--dry-run=no" either way could start a real import or skip a
    // wanted one.
    QTest::newRow("import flag given a value")
        << QStringList{ u"import"_s, u"a.db"_s, u"--dry-run=no"_s } << u"unknown option '--dry-run' for 'import'"_s;
}

void CommandArgumentsTest::wrongUseExitsTwoAndWritesNothing()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, reason);
    StoreUnderTest store;
    // The test's own connection is closed before the files are listed, so a change between the two
    // listings can't come from it.
    store.Close();
    // Copied before the first listing, so the launcher stands in both.
    const QString launcher = CopyLauncherInto(store.app().Path());
    const QStringList before = FilesIn(store.app().Path());

    const LauncherResult result = RunLauncher(launcher, arguments);
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    // The text ends in a line feed; without SkipEmptyParts the empty piece after it would count as
    // a third line.
    const QStringList lines = result.err.split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 2);
    // Just the beginning is compared, so a message may say more after the reason. The whole error
    // text is printed on failure.
    QVERIFY2(lines[0].startsWith(u"velorin: "_s + reason), qPrintable(result.err));
    QCOMPARE(lines[1], u"Try 'velorin --help'."_s);
    QCOMPARE(FilesIn(store.app().Path()), before);
}

void CommandArgumentsTest::periodsAreTheOverviewsPeriods_data()
{
    // The enum travels as an int and is cast back in the test, so Qt's meta-type system need not
    // know it.
    QTest::addColumn<int>("grouping");
    QTest::newRow("days") << int(Grouping::Day);
    QTest::newRow("weeks") << int(Grouping::Week);
    QTest::newRow("months") << int(Grouping::Month);
}

// Two years around the ISO weeks that begin in one year and end in the next (2026-W53, 2027-W01).
void CommandArgumentsTest::periodsAreTheOverviewsPeriods()
{
    QFETCH(int, grouping);
    const auto group = Grouping(grouping);
    const QDate first(2026, 1, 1);
    // The end is exclusive: 730 days, from 2026-01-01 to 2027-12-31.
    for (QDate day = first; day < first.addYears(2); day = day.addDays(1)) {
        const CivilDay civil{ day.year(), day.month(), day.day() };
        // Two overloads of one name: CivilDay picks the command's calendar, QDate the core's. For
        // Friday 2027-01-01 by week both must give Monday 2026-12-28, the start of 2026-W53.
        const CivilDay start = PeriodStart(civil, group);
        const QDate coreStart = PeriodStart(day, CorePeriod(group));
        QCOMPARE(QString::fromStdString(IsoText(start)), coreStart.toString(Qt::ISODate));
        // The labels are made from the starts just found equal, so a difference here lies in the
        // wording and not in the date.
        QCOMPARE(QString::fromStdString(PeriodLabel(start, group)), PeriodLabel(coreStart, CorePeriod(group)));
    }
}

// No window is opened, so the test runs on a QCoreApplication and needs no display.
QTEST_GUILESS_MAIN(CommandArgumentsTest)
#include "CommandArgumentsTest.moc"
