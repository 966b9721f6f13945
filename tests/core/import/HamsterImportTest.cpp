// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/import/HamsterReader.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QCryptographicHash>
#include <QFile>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

// The fixture was written by Hamster 3.0 through its own command line ("hamster start" with a
// start and an end) in the zone Europe/Berlin, which this test runs in: a category with two
// activities, a fact across midnight, one over the night the clocks go forward, a non-ASCII
// category, a description with two tags, an activity without a category and a running fact.
namespace {

QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

} // namespace

class HamsterImportTest : public QObject {
    Q_OBJECT

private slots:
    void storeImportsAsProjectsTasksAndEntriesTwiceWithoutDuplicates()
    {
        StoreUnderTest store;
        store.db().InsertCategory(u"Client Alpha"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Design"_s, 1);
        store.db().InsertTaskLog(1, 1, At(2026, 11, 6, 14, 30), At(2026, 11, 6, 14, 45));
        const QString fixture = FixturePath(u"hamster.db"_s);
        const QByteArray before = Digest(fixture);

        const ImportSource source = ReadHamster(fixture);
        QCOMPARE(source.droppedTags, 2);
        QCOMPARE(source.droppedDescriptions, 2);
        const ImportPlan plan = MakeImportPlan(store.db(), source, At(2026, 12, 18));
        QCOMPARE(PlanCounts(plan), u"NewProject=2 NewTask=3 NewEntry=5 Overlap=1 OpenEntry=1"_s);
        QCOMPARE(ExampleLines(plan, PlanKind::Overlap), QList<int>{ 4 });
        QCOMPARE(ExampleLines(plan, PlanKind::OpenEntry), QList<int>{ 6 });
        ApplyImportPlan(store.db(), plan);

        QCOMPARE(ProjectsAndTasks(store.db()),
            (QStringList{ u"Client Alpha: Design, Review"_s, u"Café 회의: Notes"_s, u"Unsorted: Reading"_s }));
        QCOMPARE(EntriesByName(store.db()),
            (QStringList{ u"Client Alpha / Design 2026-03-29 01:30:00 - 2026-03-29 04:00:00"_s,
                u"Client Alpha / Review 2026-11-03 22:00:00 - 2026-11-03 23:59:59"_s,
                u"Client Alpha / Review 2026-11-04 00:00:00 - 2026-11-04 01:30:00"_s,
                u"Café 회의 / Notes 2026-11-05 09:00:00 - 2026-11-05 10:15:00"_s,
                u"Client Alpha / Design 2026-11-06 14:00:00 - 2026-11-06 15:00:00"_s,
                u"Client Alpha / Design 2026-11-06 14:30:00 - 2026-11-06 14:45:00"_s,
                u"Unsorted / Reading 2026-11-07 10:00:00 - 2026-11-07 11:00:00"_s }));
        // Local times in the file: the night the clocks went forward lasted an hour and a half.
        QCOMPARE(ColumnOf(store.db(), u"Select EndInstant - StartInstant From \"TaskLog.DAT\" Order By StartTime"_s)
                     .value(0)
                     .toLongLong(),
            90 * 60 * 1000LL);

        const ImportPlan again = MakeImportPlan(store.db(), ReadHamster(fixture), At(2026, 12, 18));
        QCOMPARE(PlanCounts(again), u"Duplicate=5 OpenEntry=1"_s);
        QCOMPARE(Digest(fixture), before);
    }
};

int main(int argc, char** argv)
{
    // Before anything reads the time zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    HamsterImportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "HamsterImportTest.moc"
