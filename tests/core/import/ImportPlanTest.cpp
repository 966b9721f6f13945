// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/import/ImportPlan.h"
#include "core/store/Backup.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QFileInfo>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Tests the two steps of an import: MakeImportPlan sorts the records of a source into kinds by
// comparing them with the store, and ApplyImportPlan writes the new ones. Most tests plan
// MixedSource, whose records each meet a different rule, against the single entry from
// AddStoredEntry, then read the store back through the test kit. The plan takes the present as an
// argument, so this fixed time keeps the results independent of the real clock.
const QDateTime kNow = At(2026, 6, 1, 12);

// A store with one project "Work", its task "Write" and one entry of it, 10:00 to 11:00.
void AddStoredEntry(TVelorinDataBase& db)
{
    db.InsertCategory(u"Work"_s, u"clBlack"_s);
    // The 1 here and those in the next call are the codes of the project and task just added, so
    // the store must hold neither beforehand.
    db.InsertTaskList(u"Write"_s, 1);
    db.InsertTaskLog(1, 1, At(2026, 3, 2, 10), At(2026, 3, 2, 11));
}

ImportSource MixedSource()
{
    ImportSource source;
    source.records = {
        { u"work"_s, u"WRITE"_s, At(2026, 3, 2, 10), At(2026, 3, 2, 11), 1 }, // the stored one, names in caps
        { u"Work"_s, u"Write"_s, At(2026, 3, 2, 10, 30), At(2026, 3, 2, 12), 2 }, // overlaps it
        { u"Home\tjobs"_s, u"Read"_s, At(2026, 3, 2, 22), At(2026, 3, 3, 1), 3 }, // across midnight
        { u"Home jobs"_s, u"Read"_s, At(2026, 3, 4, 9), QDateTime(), 4 }, // still open
        { u"Home jobs"_s, u"Read"_s, At(2026, 3, 5, 9), At(2026, 3, 5, 8), 5 },
        { u"Home jobs"_s, u"Read"_s, At(2026, 5, 31, 9), At(2026, 6, 2, 8), 6 }, // ends after now
        { u" \x01 "_s, u"Read"_s, At(2026, 3, 6, 9), At(2026, 3, 6, 10), 7 },
        { u"Work"_s, QString(u'x').repeated(10000), At(2026, 3, 7, 9), At(2026, 3, 7, 10), 8 },
    };
    source.unreadable = { { 9, { "MSG_IMPORT_WHY_NOT_INTERVAL", "not an interval" } } };
    return source;
}

} // namespace

class ImportPlanTest : public QObject {
    Q_OBJECT

private slots:
    void planSortsEveryRecordAndApplyWritesOnlyNewEntries()
    {
        StoreUnderTest store;
        AddStoredEntry(store.db());
        const ImportPlan plan = MakeImportPlan(store.db(), MixedSource(), kNow);
        QCOMPARE(PlanCounts(plan),
            u"NewProject=1 NewTask=2 NewEntry=3 Duplicate=1 Overlap=1 OpenEntry=1 FutureTime=1 EndBeforeStart=1 "
            u"Unreadable=2"_s);
        QCOMPARE(ExampleLines(plan, PlanKind::Overlap), QList<int>{ 2 });
        // The source's own unreadable line comes before the record turned down during planning.
        QCOMPARE(ExampleLines(plan, PlanKind::Unreadable), (QList<int>{ 9, 7 }));
        QCOMPARE(EntriesByName(store.db()).size(), 1); // planning writes nothing

        const QString backup = ApplyImportPlan(store.db(), plan);
        QVERIFY(QFileInfo::exists(backup));
        // The name of 10000 characters is stored cut to 255.
        const QString longName = QString(u'x').repeated(255);
        QCOMPARE(ProjectsAndTasks(store.db()), (QStringList{ u"Work: Write, "_s + longName, u"Home jobs: Read"_s }));
        QCOMPARE(EntriesByName(store.db()),
            (QStringList{ u"Work / Write 2026-03-02 10:00:00 - 2026-03-02 11:00:00"_s,
                u"Work / Write 2026-03-02 10:30:00 - 2026-03-02 12:00:00"_s,
                u"Home jobs / Read 2026-03-02 22:00:00 - 2026-03-02 23:59:59"_s,
                u"Home jobs / Read 2026-03-03 00:00:00 - 2026-03-03 01:00:00"_s,
                u"Work / "_s + longName + u" 2026-03-07 09:00:00 - 2026-03-07 10:00:00"_s }));

        // The same source again finds every entry stored, the split one too.
        const ImportPlan again = MakeImportPlan(store.db(), MixedSource(), kNow);
        QCOMPARE(again.Count(PlanKind::NewEntry), 0);
        QCOMPARE(again.Count(PlanKind::Duplicate), 4);
        QCOMPARE(again.Count(PlanKind::NewProject) + again.Count(PlanKind::NewTask), 0);
    }

    void aRecordTwiceInOneSourceIsWrittenOnce()
    {
        StoreUnderTest store;
        ImportSource source;
        // The store is empty, so the duplicate can only be found within the source, and the names
        // differ in case alone.
        source.records = { { u"P"_s, u"T"_s, At(2026, 3, 2, 10), At(2026, 3, 2, 11), 1 },
            { u"p"_s, u"t"_s, At(2026, 3, 2, 10), At(2026, 3, 2, 11), 2 } };
        const ImportPlan plan = MakeImportPlan(store.db(), source, kNow);
        QCOMPARE(PlanCounts(plan), u"NewProject=1 NewTask=1 NewEntry=1 Duplicate=1"_s);
    }

    void examplesStopAtTwentyWhileCountsGoOn()
    {
        StoreUnderTest store;
        ImportSource source;
        // An invalid end marks an entry as open. All thirty share one start, yet each is counted.
        for (int line = 1; line <= 30; ++line)
            source.records.append({ u"P"_s, u"T"_s, At(2026, 3, 2, 10), QDateTime(), line });
        const ImportPlan plan = MakeImportPlan(store.db(), source, kNow);
        QCOMPARE(plan.Count(PlanKind::OpenEntry), 30);
        QCOMPARE(plan.Of(PlanKind::OpenEntry).examples.size(), PlanGroup::MaxExamples);
    }

    // A write that fails halfway (the disk full at the third entry row) takes back the new
    // projects and tasks and the rows before it.
    void failedWriteLeavesTheStoreAsItWas()
    {
        StoreUnderTest store;
        AddStoredEntry(store.db());
        const ImportPlan plan = MakeImportPlan(store.db(), MixedSource(), kNow);
        // One row is stored already, so the first two inserts see counts of 1 and 2 and pass, and
        // the third sees 3 and fails. ABORT undoes only the failing statement, which leaves the
        // earlier rows for ApplyImportPlan to take back. A TEMP trigger exists only on the
        // connection that made it, so it has to be set through the same db.
        QVERIFY(ExecSql(store.db(),
            u"CREATE TEMP TRIGGER DiskFull BEFORE INSERT ON \"TaskLog.DAT\" WHEN (SELECT count(*) FROM "
            u"\"TaskLog.DAT\") >= 3 BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"_s));
        QVERIFY(StoreErrorOf([&] { ApplyImportPlan(store.db(), plan); }).contains(u"the disk is full"_s));
        QCOMPARE(ProjectsAndTasks(store.db()), QStringList{ u"Work: Write"_s });
        QCOMPARE(EntriesByName(store.db()).size(), 1);
    }

    void stoppedImportWritesNothing()
    {
        StoreUnderTest store;
        AddStoredEntry(store.db());
        const ImportPlan plan = MakeImportPlan(store.db(), MixedSource(), kNow);
        // A callback that returns false stops the import, and the empty result takes the place of
        // the backup's path.
        QVERIFY(ApplyImportPlan(store.db(), plan, [](qsizetype) { return false; }).isEmpty());
        QCOMPARE(ProjectsAndTasks(store.db()), QStringList{ u"Work: Write"_s });
        QCOMPARE(EntriesByName(store.db()).size(), 1);
    }
};

QTEST_GUILESS_MAIN(ImportPlanTest)
#include "ImportPlanTest.moc"
