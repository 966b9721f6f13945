// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/import/CharmReader.h"
#include "core/import/ImportFormat.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

// The fixture is a store Charm 1.12 wrote through its own window in the zone Europe/Berlin, which
// this test runs in, with the clock set for each run: a project with two tasks and a sub-task of
// one of them whose name holds a comma and a semicolon, a non-ASCII project, an event across
// midnight, one over the night the clocks go forward and one still running. Charm writes local
// times with milliseconds; its ends fall a second short.
namespace {

const QDateTime kNow = At(2026, 12, 18, 12);

QString CopyOfFixture(const QTemporaryDir& dir)
{
    const QString path = dir.filePath(u"Charm.db"_s);
    if (!QFile::copy(FixturePath(u"charm.db"_s), path)
        || !QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner))
        qFatal("cannot copy the fixture");
    return path;
}

void Execute(const QString& path, const char* sql)
{
    sqlite3* db = nullptr;
    sqlite3_open(path.toUtf8().constData(), &db);
    if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
        qFatal("%s", sqlite3_errmsg(db));
    sqlite3_close(db);
}

} // namespace

class CharmImportTest : public QObject {
    Q_OBJECT

private slots:
    void storeImportsAsProjectsTasksAndEntriesTwiceWithoutDuplicates()
    {
        StoreUnderTest store;
        store.db().InsertCategory(u"Client Alpha"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Design"_s, 1);
        store.db().InsertTaskLog(1, 1, At(2026, 11, 6, 14, 30), At(2026, 11, 6, 14, 45));
        const QString fixture = FixturePath(u"charm.db"_s);
        QCOMPARE(RecogniseImportFormat(fixture), ImportFormat::Charm);

        const ImportSource source = ReadImportFile(fixture);
        QVERIFY(source.unreadable.isEmpty());
        const ImportPlan plan = MakeImportPlan(store.db(), source, kNow);
        QCOMPARE(PlanCounts(plan), u"NewProject=1 NewTask=3 NewEntry=5 Overlap=1 OpenEntry=1"_s);
        QCOMPARE(ExampleLines(plan, PlanKind::Overlap), QList<int>{ 4 });
        QCOMPARE(ExampleLines(plan, PlanKind::OpenEntry), QList<int>{ 6 });
        ApplyImportPlan(store.db(), plan);

        QCOMPARE(ProjectsAndTasks(store.db()),
            (QStringList{ u"Client Alpha: Design, Review, Review / Drafts, v2; final"_s, u"Café 회의: Notes"_s }));
        QCOMPARE(EntriesByName(store.db()),
            (QStringList{ u"Client Alpha / Design 2026-03-29 01:30:00 - 2026-03-29 03:59:59"_s,
                u"Client Alpha / Review 2026-11-03 22:00:00 - 2026-11-03 23:59:59"_s,
                u"Client Alpha / Review 2026-11-04 00:00:00 - 2026-11-04 01:29:59"_s,
                u"Café 회의 / Notes 2026-11-05 09:00:00 - 2026-11-05 10:14:59"_s,
                u"Client Alpha / Design 2026-11-06 14:00:00 - 2026-11-06 14:59:59"_s,
                u"Client Alpha / Design 2026-11-06 14:30:00 - 2026-11-06 14:45:00"_s,
                u"Client Alpha / Review / Drafts, v2; final 2026-11-07 10:00:00 - 2026-11-07 10:59:59"_s }));
        // Local times: the night the clocks went forward lasted an hour and a half.
        QCOMPARE(ColumnOf(store.db(), u"Select EndInstant - StartInstant From \"TaskLog.DAT\" Order By StartTime"_s)
                     .value(0)
                     .toLongLong(),
            (90 * 60 - 1) * 1000LL);

        const ImportPlan again = MakeImportPlan(store.db(), ReadImportFile(fixture), kNow);
        QCOMPARE(PlanCounts(again), u"Duplicate=5 OpenEntry=1"_s);
    }

    void eventsWithoutTheirTaskOrTimeAreCountedAndTheRestRead()
    {
        QTemporaryDir dir;
        const QString path = CopyOfFixture(dir);
        Execute(path,
            "Update Events Set task = 99 Where id = 1; Update Events Set start = 'yesterday' Where id = 4; "
            "Update Events Set comment = 'minutes' Where id = 3; "
            // Two tasks that name each other as parent: no top level to reach.
            "Update Tasks Set parent = 6 Where task_id = 3");
        const ImportSource source = ReadCharm(path);
        QList<int> unreadable;
        for (const UnreadableLine& line : source.unreadable)
            unreadable << line.line;
        QCOMPARE(unreadable, (QList<int>{ 1, 2, 4, 5 }));
        QCOMPARE(source.records.size(), 2);
        QCOMPARE(source.droppedDescriptions, 1);
    }

    void damagedStoreWritesNothing_data()
    {
        QTest::addColumn<qint64>("keptBytes");
        QTest::addColumn<QString>("reason");

        QTest::newRow("cut short") << qint64(100) << u"malformed"_s;
        QTest::newRow("cut after its first pages") << qint64(3 * 4096) << u"malformed"_s;
    }

    void damagedStoreWritesNothing()
    {
        QFETCH(qint64, keptBytes);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        const QString path = CopyOfFixture(dir);
        QFile file(path);
        QVERIFY(file.resize(keptBytes));
        try {
            ReadImportFile(path);
            QFAIL("the file was read");
        } catch (const ImportError& error) {
            QCOMPARE(error.ErrorKind(), ImportError::Kind::Damaged);
            QVERIFY2(error.Message().contains(path), qPrintable(error.Message()));
            QVERIFY2(error.Message().contains(reason), qPrintable(error.Message()));
        }
    }
};

int main(int argc, char** argv)
{
    // Before anything reads the time zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    CharmImportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "CharmImportTest.moc"
