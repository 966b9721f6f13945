// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/formats/ExportCsv.h"
#include "core/import/CsvExportReader.h"
#include "core/import/VelorinStoreReader.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Given to MakeImportPlan as the current time. It is fixed, and lies after the entries below, so
// the plans do not depend on the day the tests run.
const QDateTime kNow = At(2026, 12, 18, 12);

// The name is fixed, so a second call with the same dir replaces the first file. The bytes are
// flushed when the QFile goes out of scope, before a reader opens the path. The caller has to keep
// dir alive while it reads, as its destructor removes the folder.
QString WriteFile(const QTemporaryDir& dir, const QByteArray& bytes)
{
    const QString path = dir.filePath(u"export.csv"_s);
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the program, where a QVERIFY could not
    // return from a function that gives a value.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the test's file");
    return path;
}

// The duration is worked out from the two times in milliseconds: 13:05:07 to 14:00:00 gives
// 3293000. Without a note the field is a null string.
ExportRow Row(const QString& task, const QDateTime& start, const QDateTime& end, const QString& project,
    const QString& note = QString())
{
    return { task, { start.date(), start.time() }, { end.date(), end.time() }, start.msecsTo(end), project, note };
}

// What the export writes of a run across midnight (its two day pieces) and of two other entries.
QVector<ExportRow> ExportedRows()
{
    // These values strain the CSV quoting: a leading hyphen, non-ASCII names, and commas and
    // quotes within a field. The start at exactly midnight strains the time format.
    return { Row(u"-review"_s, At(2026, 11, 3, 22), At(2026, 11, 3, 23, 59, 59), u"Work"_s),
        Row(u"-review"_s, At(2026, 11, 4), At(2026, 11, 4, 1, 30), u"Work"_s),
        Row(u"회의"_s, At(2026, 11, 5, 9), At(2026, 11, 5, 10, 15), u"Café, \"Ost\""_s, u"menu, \"soup\""_s),
        Row(u"Write"_s, At(2026, 11, 6, 13, 5, 7), At(2026, 11, 6, 14), u"Work"_s) };
}

// In step with ExportedRows(), row for row. The lists are compared whole, so a row added there
// needs its line here, in order of start time.
const QStringList kExportedEntries{ u"Work / -review 2026-11-03 22:00:00 - 2026-11-03 23:59:59"_s,
    u"Work / -review 2026-11-04 00:00:00 - 2026-11-04 01:30:00"_s,
    u"Café, \"Ost\" / 회의 2026-11-05 09:00:00 - 2026-11-05 10:15:00"_s,
    u"Work / Write 2026-11-06 13:05:07 - 2026-11-06 14:00:00"_s };

} // namespace

// The merging tests read a source, plan it against a store and apply the plan, then plan the same
// source again: the second plan must find duplicates where the first found new entries.
class VelorinImportTest : public QObject {
    Q_OBJECT

private slots:
    void secondComputersStoreMergesOnceWithItsNotes()
    {
        StoreUnderTest other;
        other.db().InsertCategory(u"Work"_s, u"clBlack"_s);
        other.db().InsertTaskList(u"Write"_s, 1);
        other.db().InsertTaskList(u"Review"_s, 1);
        other.db().InsertCategory(u"Café"_s, u"clBlack"_s);
        // Ids count from 1 in the order of insertion, so 2 is Café here, and the entry logged
        // below for task 3 in project 2 belongs to 회의.
        other.db().InsertTaskList(u"회의"_s, 2);
        other.db().InsertTaskLog(1, 1, At(2026, 11, 2, 10), At(2026, 11, 2, 11));
        other.db().InsertTaskLog(2, 1, At(2026, 11, 3, 22), At(2026, 11, 4, 1, 30));
        other.db().InsertTaskLog(3, 2, At(2026, 11, 5, 9), At(2026, 11, 5, 10, 15), u"menu"_s);
        other.db().StartTaskLog(1, 1, At(2026, 11, 7, 9)); // being timed there

        StoreUnderTest store;
        // Differs from the other store's "Work" in case alone. The two must be taken as one
        // project, which keeps this store's spelling.
        store.db().InsertCategory(u"work"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Write"_s, 1);
        store.db().InsertTaskLog(1, 1, At(2026, 11, 2, 10), At(2026, 11, 2, 11));
        // Lies within the other store's 회의 entry of 9:00 to 10:15, which makes the one overlap.
        // That entry is imported all the same.
        store.db().InsertTaskLog(1, 1, At(2026, 11, 5, 9, 30), At(2026, 11, 5, 9, 45));

        const QString file = other.app().Path() + u"/DATA/Velorin.db"_s;
        const ImportPlan plan = MakeImportPlan(store.db(), ReadVelorinStore(file), kNow);
        // Café is the new project, Review and 회의 the new tasks. The new entries are Review's two
        // day pieces and 회의; Write on 2 November is in both stores, and the one begun on 7
        // November has no end.
        QCOMPARE(PlanCounts(plan), u"NewProject=1 NewTask=2 NewEntry=3 Duplicate=1 Overlap=1 OpenEntry=1"_s);
        ApplyImportPlan(store.db(), plan);
        QCOMPARE(ProjectsAndTasks(store.db()), (QStringList{ u"work: Write, Review"_s, u"Café: 회의"_s }));
        QCOMPARE(EntriesByName(store.db()),
            (QStringList{ u"work / Write 2026-11-02 10:00:00 - 2026-11-02 11:00:00"_s,
                u"work / Review 2026-11-03 22:00:00 - 2026-11-03 23:59:59"_s,
                u"work / Review 2026-11-04 00:00:00 - 2026-11-04 01:30:00"_s,
                u"Café / 회의 2026-11-05 09:00:00 - 2026-11-05 10:15:00"_s,
                u"work / Write 2026-11-05 09:30:00 - 2026-11-05 09:45:00"_s }));
        // Also shows that entries without a note hold Null, since an empty text would be listed
        // here as well.
        QCOMPARE(ColumnOf(store.db(), u"Select Note From \"TaskLog.DAT\" Where Note Is Not Null"_s),
            QVariantList{ u"menu"_s });

        // The four duplicates are the one from before and the three entries just imported. The
        // open entry was never stored, so it is reported as open again.
        QCOMPARE(PlanCounts(MakeImportPlan(store.db(), ReadVelorinStore(file), kNow)), u"Duplicate=4 OpenEntry=1"_s);
    }

    void csvExportReadsBackInEitherTimeForm_data()
    {
        // The enum travels as an int and is cast back in the test. exportLocale writes the file,
        // while systemLocale is what the reader is told.
        QTest::addColumn<int>("form");
        QTest::addColumn<QString>("exportLocale");
        QTest::addColumn<QString>("systemLocale");

        // The Korean texts' export writes ISO times whatever the locale.
        QTest::newRow("Korean, ISO times") << int(ExportTimeForm::Iso) << u"ko_KR"_s << u"C"_s;
        // 12-hour times with AM/PM, midnight as the date alone; found although the system differs.
        QTest::newRow("English, US locale") << int(ExportTimeForm::Locale) << u"en_US"_s << u"C"_s;
        QTest::newRow("English, German locale") << int(ExportTimeForm::Locale) << u"de_DE"_s << u"de_DE"_s;
        QTest::newRow("Korean locale form") << int(ExportTimeForm::Locale) << u"ko_KR"_s << u"ko_KR"_s;
    }

    void csvExportReadsBackInEitherTimeForm()
    {
        QFETCH(int, form);
        QFETCH(QString, exportLocale);
        QFETCH(QString, systemLocale);
        const QStringList header{ u"Task Name"_s, u"Start"_s, u"End"_s, u"Duration"_s, u"Project Name"_s, u"Note"_s };
        QTemporaryDir dir;
        const QString path
            = WriteFile(dir, ExportCsvBytes(ExportedRows(), header, ExportTimeForm(form), QLocale(exportLocale)));

        StoreUnderTest store;
        const ImportSource source = ReadCsvExport(path, QLocale(systemLocale));
        // Checked before the import, so that a line the reader gave up on shows here and not as a
        // missing entry further down.
        QVERIFY(source.unreadable.isEmpty());
        ApplyImportPlan(store.db(), MakeImportPlan(store.db(), source, kNow));
        QCOMPARE(EntriesByName(store.db()), kExportedEntries);
        QCOMPARE(ColumnOf(store.db(), u"Select Note From \"TaskLog.DAT\" Where Note Is Not Null"_s),
            QVariantList{ u"menu, \"soup\""_s });
        // Reading the file afresh must give the same four entries, to the second, or they would be
        // planned as new.
        QCOMPARE(
            PlanCounts(MakeImportPlan(store.db(), ReadCsvExport(path, QLocale(systemLocale)), kNow)), u"Duplicate=4"_s);
    }

    void csvLinesThatDoNotReadAreCountedAndTheRestRead()
    {
        QTemporaryDir dir;
        const QString path = WriteFile(dir,
            "Task Name,Start,End,Duration,Project Name\r\n"
            "\"A\",\"2026-11-03 10:00:00\",\"2026-11-03 11:00:00\",\"01:00:00\",\"P\"\r\n"
            "\"A\",\"soon\",\"2026-11-03 11:00:00\",\"01:00:00\",\"P\"\r\n"
            "\"A\",\"2026-11-03 10:00:00\"\r\n"
            "\"A\",\"2026-11-03 10:00:00\",\"2026-11-03 11:00:00\",\"01:00:00\",\"P\r\n"
            "\"B\",\"2026-11-04 10:00:00\",\"2026-11-04 11:00:00\",\"01:00:00\",\"P\"\r\n");
        const ImportSource source = ReadCsvExport(path);
        QList<int> unreadable;
        for (const UnreadableLine& line : source.unreadable)
            unreadable << line.line;
        QCOMPARE(unreadable, (QList<int>{ 3, 4, 5 }));
        QCOMPARE(source.records.size(), 2);
        QCOMPARE(source.records[1].task, u"B"_s);
    }
};

QTEST_GUILESS_MAIN(VelorinImportTest)
#include "VelorinImportTest.moc"
