// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/import/ICalendarReader.h"
#include "core/import/ImportFormat.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

// The fixture was written by KTimeTracker 5.0 through its session-bus interface (tasks added,
// timers started and stopped, the clock set for each run) in the zone Europe/Berlin, which this
// test runs in: a project with two tasks and a sub-task of one of them whose name holds a comma
// and a semicolon, a run across midnight, one over the night the clocks go forward, a non-ASCII
// project and a timer still running. Its times are floating (local) and its ends a second short.
namespace {

const QDateTime kNow = At(2026, 12, 18, 12);

QString WriteCalendar(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(u"tasks.ics"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write the test's calendar");
    return path;
}

// A top-level to-do "p" (its name folded over two lines and escaped), its sub-to-do "t" and one
// event of "t" with the given lines.
QByteArray CalendarWithEvent(const QByteArray& eventLines)
{
    return "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"
           "BEGIN:VTODO\r\nUID:p\r\nSUMMARY:Client\\, Alpha\\; a\\\\b\r\n \\nc\r\nEND:VTODO\r\n"
           "BEGIN:VTODO\r\nUID:t\r\nSUMMARY:Notes\r\nRELATED-TO:p\r\nEND:VTODO\r\n"
           "BEGIN:VEVENT\r\nRELATED-TO:t\r\n"
        + eventLines + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

QString Utc(const QDateTime& time)
{
    return time.isValid() ? time.toUTC().toString(Qt::ISODate) : u"open"_s;
}

} // namespace

class KTimeTrackerImportTest : public QObject {
    Q_OBJECT

private slots:
    void calendarImportsAsProjectsTasksAndEntriesTwiceWithoutDuplicates()
    {
        CheckTaskTreeFixture(u"ktimetracker.ics"_s, ImportFormat::ICalendar, 120, 69,
            { u"Client Alpha: Design, Review / Drafts, v2; final, Review"_s, u"Café 회의: Notes"_s }, kNow);
    }

    void eventTimesAndNamesAreRead_data()
    {
        QTest::addColumn<QByteArray>("eventLines");
        QTest::addColumn<QString>("expected");

        QTest::newRow("floating is local time") << "DTSTART:20261103T220000\r\nDTEND:20261104T013000\r\n"_ba
                                                << u"2026-11-03T21:00:00Z - 2026-11-04T00:30:00Z"_s;
        QTest::newRow("UTC") << "DTSTART:20261103T220000Z\r\nDTEND:20261103T230000Z\r\n"_ba
                             << u"2026-11-03T22:00:00Z - 2026-11-03T23:00:00Z"_s;
        QTest::newRow("named zone, quoted or not")
            << "DTSTART;TZID=America/New_York:20261103T090000\r\nDTEND;TZID=\"America/New_York\":20261103T100000\r\n"_ba
            << u"2026-11-03T14:00:00Z - 2026-11-03T15:00:00Z"_s;
        QTest::newRow("folded time, bare line feeds") << "DTSTART:20261103T220000Z\nDTEND:2026110\n 3T230000Z\n"_ba
                                                      << u"2026-11-03T22:00:00Z - 2026-11-03T23:00:00Z"_s;
        QTest::newRow("start and duration") << "DTSTART:20261103T220000Z\r\nDURATION:P1DT1H30M\r\n"_ba
                                            << u"2026-11-03T22:00:00Z - 2026-11-04T23:30:00Z"_s;
        QTest::newRow("a duration that does not parse")
            << "DTSTART:20261103T220000Z\r\nDURATION:PT1H30\r\n"_ba << u"13: not a duration: PT1H30"_s;
        QTest::newRow("no end: still running") << "DTSTART:20261103T220000Z\r\n"_ba << u"2026-11-03T22:00:00Z - open"_s;
        QTest::newRow("a date without a time")
            << "DTSTART;VALUE=DATE:20261103\r\nDTEND;VALUE=DATE:20261104\r\n"_ba << u"13: not a date and time"_s;
        QTest::newRow("unknown zone") << "DTSTART;TZID=Mars/Olympus:20261103T090000\r\n"_ba
                                      << u"13: an unknown time zone"_s;
        QTest::newRow("no start") << "DTEND:20261103T230000Z\r\n"_ba << u"13: an event without a start"_s;
        // The event begins on line 13; a line of it that does not parse is named itself.
        QTest::newRow("a line without a colon")
            << "DTSTART:20261103T220000Z\r\nDTEND20261103T230000Z\r\n"_ba << u"16: not a property"_s;
    }

    void eventTimesAndNamesAreRead()
    {
        QFETCH(QByteArray, eventLines);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const ImportSource source = ReadICalendar(WriteCalendar(dir, CalendarWithEvent(eventLines)));
        if (!source.unreadable.isEmpty()) {
            const UnreadableLine& first = source.unreadable.first();
            const QString said = QString::number(first.line) + u": "_s + first.reason.English();
            QVERIFY2(said.startsWith(expected), qPrintable(said));
            return;
        }
        QCOMPARE(source.records.size(), 1);
        const ImportRecord& record = source.records.first();
        QCOMPARE(record.project, u"Client, Alpha; a\\b\nc"_s);
        QCOMPARE(record.task, u"Notes"_s);
        QCOMPARE(Utc(record.start) + u" - "_s + Utc(record.end), expected);
    }

    void eventsWithoutTheirTaskAreCountedAndTheRestRead()
    {
        QTemporaryDir dir;
        const QString path = WriteCalendar(dir,
            "BEGIN:VCALENDAR\r\n"
            "BEGIN:VTODO\r\nUID:a\r\nSUMMARY:A\r\nEND:VTODO\r\n"
            // Two to-dos that name each other as parent: no top level to reach.
            "BEGIN:VTODO\r\nUID:x\r\nSUMMARY:X\r\nRELATED-TO:y\r\nEND:VTODO\r\n"
            "BEGIN:VTODO\r\nUID:y\r\nSUMMARY:Y\r\nRELATED-TO:x\r\nEND:VTODO\r\n"
            "BEGIN:VEVENT\r\nRELATED-TO:x\r\nDTSTART:20261103T220000Z\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nRELATED-TO:gone\r\nDTSTART:20261103T220000Z\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nDTSTART:20261103T220000Z\r\nEND:VEVENT\r\n"
            "BEGIN:VEVENT\r\nRELATED-TO:a\r\nDTSTART:20261103T220000Z\r\nDTEND:20261103T230000Z\r\n"
            "BEGIN:VALARM\r\nDESCRIPTION:ring\r\nEND:VALARM\r\nEND:VEVENT\r\n"
            "END:VCALENDAR\r\n");
        const ImportSource source = ReadICalendar(path);
        QList<int> unreadable;
        for (const UnreadableLine& line : source.unreadable)
            unreadable << line.line;
        QCOMPARE(unreadable, (QList<int>{ 16, 20, 24 }));
        QCOMPARE(source.records.size(), 1);
        // A top-level to-do's own time goes to a task of its name; the alarm's text is no description.
        QCOMPARE(source.records[0].project + u" / "_s + source.records[0].task, u"A / A"_s);
        QCOMPARE(source.droppedDescriptions, 0);
    }

    void damagedCalendarsWriteNothing_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("reason");

        QFile fixture(FixturePath(u"ktimetracker.ics"_s));
        QVERIFY(fixture.open(QIODevice::ReadOnly));
        const QByteArray whole = fixture.readAll();
        QTest::newRow("cut short in an event") << whole.left(whole.indexOf("DTEND:20261104")) << u"cut short"_s;
        QTest::newRow("cut short after an event")
            << whole.left(whole.lastIndexOf("END:VCALENDAR")) << u"ends before END:VCALENDAR"_s;
        QTest::newRow("blocks closed out of order")
            << "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\nEND:VTODO\r\nEND:VCALENDAR\r\n"_ba
            << u"END:VTODO on line 3 closes BEGIN:VEVENT"_s;
        QTest::newRow("lines after the end")
            << "BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\nBEGIN:VTODO\r\n"_ba << u"line 3 follows END:VCALENDAR"_s;
    }

    void damagedCalendarsWriteNothing()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = WriteCalendar(dir, text);
        CheckImportError(path, ImportError::Kind::Damaged, reason);
    }
};

int main(int argc, char** argv)
{
    // Before anything reads the time zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    KTimeTrackerImportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "KTimeTrackerImportTest.moc"
