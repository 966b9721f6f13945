// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/formats/ExportCsv.h"
#include "core/formats/DateTimeText.h"
#include "core/formats/ExportFile.h"
#include "core/platform/FileError.h"
#include "support/FakeClock.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/resource.h>

using namespace Qt::StringLiterals;

namespace {

const QStringList kHeader{ u"Task Name"_s, u"Start"_s, u"End"_s, u"Duration"_s, u"Project Name"_s, u"Note"_s };

// The duration is taken from the two moments in milliseconds, so it is negative when the end lies
// before the start. Left out, the note is a null string, which must come out as an empty quoted
// field.
ExportRow Row(const QString& task, const QDateTime& start, const QDateTime& end, const QString& project,
    const QString& note = QString())
{
    return { task, { start.date(), start.time() }, { end.date(), end.time() }, start.msecsTo(end), project, note };
}

// A file that cannot be opened gives a marker text, so a comparison fails visibly and is not
// mistaken for an empty file.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Files larger than `bytes` cannot be written while it lives: a full disk, for the root user too.
class FileSizeLimit {
public:
    // The limit holds for the whole process. SIGXFSZ would end the program by default, so it is
    // ignored before the limit is lowered; an oversized write then fails with EFBIG. Only the soft
    // limit changes, since an unprivileged process could not raise a lowered hard limit again.
    explicit FileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_before);
        m_oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = m_before;
        limit.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    // The old limit returns first, so the signal stays ignored for as long as the low limit holds.
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_before);
        std::signal(SIGXFSZ, m_oldHandler);
    }

private:
    rlimit m_before{};
    void (*m_oldHandler)(int) = nullptr;
};

} // namespace

// Covers two separate steps: ExportCsvBytes turning rows into the bytes of the file, checked
// without touching the disk, and SaveExportFile putting bytes at a path, checked in temporary
// folders, including how it fails.
class ExportCsvTest : public QObject {
    Q_OBJECT

private slots:
    void koreanTimes()
    {
        const QVector<ExportRow> rows{
            Row(u"Write, edit"_s, At(2024, 3, 5, 9, 7), At(2024, 3, 5, 10, 9, 3, 999), u"Docs"_s, u"Draft, \"v2\""_s),
            Row(u"Say \"hi\""_s, At(2024, 3, 6), At(2024, 3, 6, 0, 0, 10), u"P \"1\", x"_s, u"-2 hours"_s),
            Row(u"Running"_s, At(2024, 3, 7, 8), At(2024, 3, 7, 8), u"작업"_s),
            Row(u"Ship"_s, At(2024, 3, 8, 8), At(2024, 3, 8, 9), u"Docs"_s, u"회의"_s),
        };
        // Quotes inside a field are doubled, and the escapes are the UTF-8 bytes of the Korean
        // project and note. The first row ends at 10:09:03.999, yet both its end and its duration
        // drop the fraction: 01:02:03. The note starting with a minus gains an apostrophe.
        const QByteArray expected
            = "Task Name,Start,End,Duration,Project Name,Note\r\n"
              "\"Write, edit\",\"2024-03-05 09:07:00\",\"2024-03-05 10:09:03\",\"01:02:03\",\"Docs\","
              "\"Draft, \"\"v2\"\"\"\r\n"
              "\"Say \"\"hi\"\"\",\"2024-03-06 00:00:00\",\"2024-03-06 00:00:10\",\"00:00:10\","
              "\"P \"\"1\"\", x\",\"'-2 hours\"\r\n"
              "\"Running\",\"2024-03-07 08:00:00\",\"2024-03-07 08:00:00\",\"00:00:00\","
              "\"\xEC\x9E\x91\xEC\x97\x85\",\"\"\r\n"
              "\"Ship\",\"2024-03-08 08:00:00\",\"2024-03-08 09:00:00\",\"01:00:00\",\"Docs\","
              "\"\xED\x9A\x8C\xEC\x9D\x98\"\r\n";
        QCOMPARE(ExportCsvBytes(rows, kHeader, ExportTimeForm::Iso), expected);
    }

    // Entries of a day or more come only from data made elsewhere; they keep all their hours.
    void durationsPastADayKeepTheirHours()
    {
        // From 08:00 to 10:30 the next day is 24 + 2.5 hours, 26:30; four days and 04:00:01 are 96
        // + 4 hours, 100:00:01, so the hours may take three digits.
        const QVector<ExportRow> rows{ Row(u"A"_s, At(2024, 3, 5, 8), At(2024, 3, 6, 10, 30), u"P"_s),
            Row(u"B"_s, At(2024, 3, 1), At(2024, 3, 5, 4, 0, 1), u"P"_s) };
        const QList<QByteArray> lines = ExportCsvBytes(rows, { u"h"_s }, ExportTimeForm::Iso).split('\n');
        QVERIFY2(lines[1].contains(",\"26:30:00\","), lines[1].constData());
        QVERIFY2(lines[2].contains(",\"100:00:01\","), lines[2].constData());
    }

    void localeTimesAndEmptySpan()
    {
        const QLocale us(QLocale::English, QLocale::UnitedStates);
        // Midnight is written as the date alone, both as an end and as a start.
        const QVector<ExportRow> rows{ Row(u"A"_s, At(2026, 12, 20, 23, 30), At(2026, 12, 21), u"P"_s),
            Row(u"A"_s, At(2026, 12, 21), At(2026, 12, 21, 1, 15, 30), u"P"_s) };
        const QByteArray expected = "Task Name,Start,End,Duration,Project Name,Note\r\n"
                                    "\"A\",\"12/20/2026 11:30:00 PM\",\"12/21/2026\",\"00:30:00\",\"P\",\"\"\r\n"
                                    "\"A\",\"12/21/2026\",\"12/21/2026 1:15:30 AM\",\"01:15:30\",\"P\",\"\"\r\n";
        QCOMPARE(ExportCsvBytes(rows, kHeader, ExportTimeForm::Locale, us), expected);
        QCOMPARE(ExportCsvBytes({}, kHeader, ExportTimeForm::Locale, us),
            QByteArray("Task Name,Start,End,Duration,Project Name,Note\r\n"));
    }

    // The export formats moments its own faster way; it must write what DateTimeToText writes.
    void localeTimesMatchDateTimeToText_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("en_US, 12-hour clock") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("de_DE") << QLocale(QLocale::German, QLocale::Germany);
        QTest::newRow("ko_KR, marker first") << QLocale(QLocale::Korean, QLocale::SouthKorea);
        QTest::newRow("C") << QLocale::c();
    }

    void localeTimesMatchDateTimeToText()
    {
        QFETCH(QLocale, locale);
        // Neighbouring moments form the rows, so each inner one is tried as an end and as a start.
        // The last pair runs from 2026 back to 1999.
        const QList<QDateTime> moments{ At(2026, 1, 1), At(2026, 1, 1, 0, 0, 1), At(2026, 1, 1, 12, 5, 9, 500),
            At(2026, 1, 2, 23, 59, 59, 999), At(2026, 1, 2, 13, 0), At(1999, 12, 31, 7, 8, 9) };
        QVector<ExportRow> rows;
        for (int i = 0; i + 1 < moments.size(); ++i)
            rows.append(Row(u"t"_s, moments[i], moments[i + 1], u"p"_s));
        // Compare the time fields only: the duration of a backwards row is not the point here.
        const QList<QByteArray> lines = ExportCsvBytes(rows, { u"h"_s }, ExportTimeForm::Locale, locale).split('\n');
        // Six moments make five rows; the header and the empty piece after the last line break
        // bring the split to seven.
        QCOMPARE(lines.size(), rows.size() + 2);
        for (int i = 0; i < rows.size(); ++i) {
            const QByteArray want = "\"t\",\"" + DateTimeToText(moments[i], locale).toUtf8() + "\",\""
                + DateTimeToText(moments[i + 1], locale).toUtf8() + "\",";
            QVERIFY2(lines[i + 1].startsWith(want), lines[i + 1].constData());
        }
    }

    void formulaNamesStayText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("field");
        QTest::newRow("equals") << u"=1+2"_s << u"\"'=1+2\""_s;
        QTest::newRow("plus") << u"+call"_s << u"\"'+call\""_s;
        QTest::newRow("minus") << u"-review"_s << u"\"'-review\""_s;
        QTest::newRow("at") << u"@home"_s << u"\"'@home\""_s;
        QTest::newRow("inside is fine") << u"a=b-c"_s << u"\"a=b-c\""_s;
        // The apostrophe goes in front of the equals sign, inside the field's quotes, and the
        // name's own two quotes are doubled.
        QTest::newRow("quote and formula") << u"=\"x\""_s << u"\"'=\"\"x\"\"\""_s;
        QTest::newRow("empty") << QString() << u"\"\""_s;
    }

    void formulaNamesStayText()
    {
        QFETCH(QString, name);
        QFETCH(QString, field);
        // The name is used as task, project and note, since each of these text columns needs the
        // same treatment.
        const QByteArray bytes = ExportCsvBytes(
            { Row(name, At(2024, 3, 5, 9), At(2024, 3, 5, 10), name, name) }, { u"h"_s }, ExportTimeForm::Iso);
        const QByteArray line = "h\r\n" + field.toUtf8()
            + ",\"2024-03-05 09:00:00\",\"2024-03-05 10:00:00\",\"01:00:00\"," + field.toUtf8() + "," + field.toUtf8()
            + "\r\n";
        QCOMPARE(bytes, line);
    }

    void saveReplacesTheFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.csv"_s);
        SaveExportFile(path, "old\r\n");
        SaveExportFile(path, "new\r\n");
        QCOMPARE(FileBytes(path), QByteArray("new\r\n"));
    }

    void failingWriteLeavesTheOldFile()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"out.csv"_s);
        SaveExportFile(path, "old\r\n");
        QString message;
        {
            // The old file's 5 bytes were written before the limit; 4096 bytes cannot fit under
            // 64. The inner block lifts the limit before the checks run.
            FileSizeLimit full(64);
            try {
                SaveExportFile(path, QByteArray(4096, 'x'));
            } catch (const FileError& error) {
                message = QString::fromStdString(error.what());
            }
        }
        // Without an exception the message stays empty and this check fails. The wording looked
        // for next is the system's text for EFBIG.
        QVERIFY2(message.contains(path), qPrintable(message));
        QVERIFY2(message.contains(u"too large"_s, Qt::CaseInsensitive), qPrintable(message));
        QCOMPARE(FileBytes(path), QByteArray("old\r\n"));
        QCOMPARE(QDir(dir.path()).entryList(QDir::Files), QStringList{ u"out.csv"_s }); // no half file beside it
    }

    void missingFolderIsNamed()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath(u"gone/out.csv"_s);
        // The macro checks only the type thrown, so the save is repeated below to read the
        // message.
        QVERIFY_THROWS_EXCEPTION(FileError, SaveExportFile(path, "x"));
        try {
            SaveExportFile(path, "x");
        } catch (const FileError& error) {
            QVERIFY(QString::fromStdString(error.what()).contains(path));
        }
    }
};

QTEST_GUILESS_MAIN(ExportCsvTest)
#include "ExportCsvTest.moc"
