// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/import/TimewarriorReader.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

// The fixture was written by timew 1.4 in the zone Europe/Berlin, which these tests run in: a
// project's two tasks as tags, a run across midnight, one over the night the clocks go forward,
// a non-ASCII tag, an annotation, a tag with quotes and an interval still open.
namespace {

const QDateTime kNow = At(2026, 12, 18, 12);

QString WriteDataFile(const QTemporaryDir& dir, const QByteArray& text)
{
    const QString path = dir.filePath(u"2026-11.data"_s);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write the test's data file");
    return path;
}

} // namespace

class TimewarriorImportTest : public QObject {
    Q_OBJECT

private slots:
    void dataFolderImportsUnderOneProjectTwiceWithoutDuplicates()
    {
        StoreUnderTest store;
        store.db().InsertCategory(u"Timewarrior"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"client alpha"_s, 1);
        store.db().InsertTaskLog(1, 1, At(2026, 11, 5, 9, 30), At(2026, 11, 5, 9, 45));

        const ImportSource source = ReadTimewarrior(FixturePath(u"timewarrior"_s));
        QCOMPARE(source.droppedTags, 4);
        QCOMPARE(source.droppedDescriptions, 1);
        const ImportPlan plan = MakeImportPlan(store.db(), source, kNow);
        QCOMPARE(PlanCounts(plan), u"NewTask=2 NewEntry=5 Overlap=1 OpenEntry=1"_s);
        QCOMPARE(plan.Of(PlanKind::Overlap).examples.value(0).task, u"Café 회의"_s);
        ApplyImportPlan(store.db(), plan);

        QCOMPARE(ProjectsAndTasks(store.db()), QStringList{ u"Timewarrior: client alpha, Café 회의, Say \"hi\""_s });
        QCOMPARE(EntriesByName(store.db()),
            (QStringList{ u"Timewarrior / client alpha 2026-03-29 01:30:00 - 2026-03-29 04:00:00"_s,
                u"Timewarrior / client alpha 2026-11-03 22:00:00 - 2026-11-03 23:59:59"_s,
                u"Timewarrior / client alpha 2026-11-04 00:00:00 - 2026-11-04 01:30:00"_s,
                u"Timewarrior / Café 회의 2026-11-05 09:00:00 - 2026-11-05 10:15:00"_s,
                u"Timewarrior / client alpha 2026-11-05 09:30:00 - 2026-11-05 09:45:00"_s,
                u"Timewarrior / client alpha 2026-11-06 14:00:05 - 2026-11-06 15:00:35"_s,
                u"Timewarrior / Say \"hi\" 2026-11-07 10:00:00 - 2026-11-07 11:00:00"_s }));
        // Times are UTC in the file: the night the clocks went forward lasted an hour and a half.
        QCOMPARE(ColumnOf(store.db(), u"Select EndInstant - StartInstant From \"TaskLog.DAT\" Order By StartTime"_s)
                     .value(0)
                     .toLongLong(),
            90 * 60 * 1000LL);

        const ImportPlan again = MakeImportPlan(store.db(), ReadTimewarrior(FixturePath(u"timewarrior/data"_s)), kNow);
        QCOMPARE(PlanCounts(again), u"Duplicate=5 OpenEntry=1"_s);
    }

    void projectFromTagTakesTheFirstTagAsProject()
    {
        StoreUnderTest store;
        const ImportSource source
            = ReadTimewarrior(FixturePath(u"timewarrior"_s), TimewarriorOptions{ .projectFromTag = true });
        const ImportPlan plan = MakeImportPlan(store.db(), source, kNow);
        ApplyImportPlan(store.db(), plan);
        QCOMPARE(
            ProjectsAndTasks(store.db()), (QStringList{ u"Client Alpha: Design, Review"_s, u"Café 회의: Notes"_s }));
        // "Say \"hi\"" has one tag only; the open "Email" too, but it is left out as open.
        QCOMPARE(source.unreadable.size(), 1);
        QCOMPARE(source.unreadable.first().file, u"2026-11.data"_s);
        QCOMPARE(plan.Count(PlanKind::OpenEntry), 1);
    }

    void linesThatDoNotParseAreCountedAndTheRestRead()
    {
        QTemporaryDir dir;
        const QString path = WriteDataFile(dir,
            "inc 20261103T210000Z - 20261103T220000Z # A\n"
            "garbage\n"
            "inc 2026110XT210000Z - 20261103T220000Z # A\n"
            "inc 20261104T210000Z - 20261104T220000Z # \"not closed\n"
            "inc 20261105T210000Z - 20261105T220000Z\n"
            "\n"
            "inc 20261106T210000Z - 20261106T220000Z # B\r\n");
        const ImportSource source = ReadTimewarrior(path);
        QList<int> unreadable;
        for (const UnreadableLine& line : source.unreadable)
            unreadable << line.line;
        QCOMPARE(unreadable, (QList<int>{ 2, 3, 4, 5 }));
        QCOMPARE(source.records.size(), 2);
        QCOMPARE(source.records[1].task, u"B"_s);
    }
};

int main(int argc, char** argv)
{
    // Before anything reads the time zone.
    qputenv("TZ", "Europe/Berlin");
    tzset();
    QCoreApplication app(argc, argv);
    TimewarriorImportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "TimewarriorImportTest.moc"
