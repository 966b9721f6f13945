// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/StoreTestKit.h"

#include <QTest>

using namespace Qt::StringLiterals;

// Turns stored rows and import plans into strings and lists that a test can compare in one go, and
// holds two checks shared by the tests of several formats. The store helpers query the tables
// directly, so they show what was written and not what the plan promised. CheckTaskTreeFixture
// takes a fixture through recognising, reading, planning and applying, then plans it again.
// CheckImportError covers the files that must be refused.
QStringList EntriesByName(TVelorinDataBase& db)
{
    QStringList entries;
    for (const QVariant& row : ColumnOf(db,
             u"Select P.CategoryName || ' / ' || T.TaskName || ' ' || substr(L.StartTime, 1, 19) || ' - ' || "
             u"substr(L.EndTime, 1, 19) From \"TaskLog.DAT\" L Join \"TaskList.DAT\" T On T.Code = L.TaskCode "
             u"Join \"Category.DAT\" P On P.Code = L.CategoryCode Order By L.StartTime, L.Code"_s))
        entries << row.toString();
    return entries;
}

QStringList ProjectsAndTasks(TVelorinDataBase& db)
{
    QStringList projects;
    // The inner select hands the tasks over by code. group_concat gives NULL for a project without
    // tasks, which would turn the whole line into NULL, hence the coalesce. Commas inside a name
    // are not marked, so "Drafts, v2" looks like two tasks.
    for (const QVariant& row : ColumnOf(db,
             u"Select P.CategoryName || ': ' || coalesce((Select group_concat(TaskName, ', ') From (Select TaskName "
             u"From \"TaskList.DAT\" Where CategoryCode = P.Code Order By Code)), '') From \"Category.DAT\" P "
             u"Order By P.Code"_s))
        projects << row.toString();
    return projects;
}

QString PlanCounts(const ImportPlan& plan)
{
    // Indexed by the value of PlanKind, so the order must follow the enum, and a new kind needs
    // its name here.
    static const char* const names[] = { "NewProject", "NewTask", "NewEntry", "Duplicate", "Overlap", "OpenEntry",
        "FutureTime", "EndBeforeStart", "Unreadable" };
    QStringList counts;
    // Kinds with a count of zero are left out, so comparing the whole string also proves that no
    // other kind occurred.
    for (int kind = 0; kind < int(PlanKind::Count); ++kind)
        if (const int count = plan.Count(PlanKind(kind)))
            counts << u"%1=%2"_s.arg(QLatin1String(names[kind])).arg(count);
    return counts.join(u' ');
}

QList<int> ExampleLines(const ImportPlan& plan, PlanKind kind)
{
    QList<int> lines;
    for (const PlanExample& example : plan.Of(kind).examples)
        lines << example.line;
    return lines;
}

QString FixturePath(const QString& name)
{
    return QStringLiteral(VELORIN_SOURCE_DIR "/tests/core/import/fixtures/") + name;
}

// A failed QCOMPARE returns from this function only, not from the test that called it, so callers
// should do nothing after it that relies on success.
void CheckTaskTreeFixture(const QString& name, ImportFormat format, int overlapLine, int openLine,
    const QStringList& projectsAndTasks, const QDateTime& now)
{
    StoreUnderTest store;
    store.db().InsertCategory(u"Client Alpha"_s, u"clBlack"_s);
    store.db().InsertTaskList(u"Design"_s, 1);
    // This quarter of an hour lies inside the fixture's Design entry from 14:00 to 14:59:59 and
    // causes the one overlap.
    store.db().InsertTaskLog(1, 1, At(2026, 11, 6, 14, 30), At(2026, 11, 6, 14, 45));
    const QString fixture = FixturePath(name);
    QCOMPARE(RecogniseImportFormat(fixture), format);

    const ImportSource source = ReadImportFile(fixture);
    QVERIFY(source.unreadable.isEmpty());
    const ImportPlan plan = MakeImportPlan(store.db(), source, now);
    QCOMPARE(PlanCounts(plan), u"NewProject=1 NewTask=3 NewEntry=5 Overlap=1 OpenEntry=1"_s);
    QCOMPARE(ExampleLines(plan, PlanKind::Overlap), QList<int>{ overlapLine });
    QCOMPARE(ExampleLines(plan, PlanKind::OpenEntry), QList<int>{ openLine });
    ApplyImportPlan(store.db(), plan);

    QCOMPARE(ProjectsAndTasks(store.db()), projectsAndTasks);
    // Seven rows: the stored one, five new entries and one more from the split at midnight. The
    // first runs from 01:30:00 to 03:59:59 on the clock, but the hour from 02:00 to 03:00 did not
    // exist, which leaves 5399 seconds.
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

    const ImportPlan again = MakeImportPlan(store.db(), ReadImportFile(fixture), now);
    // The running entry was never stored, so it is open again and not a duplicate.
    QCOMPARE(PlanCounts(again), u"Duplicate=5 OpenEntry=1"_s);
}

void CheckImportError(const QString& path, ImportError::Kind kind, const QString& reason)
{
    try {
        ReadImportFile(path);
        // Reached only when nothing was thrown. An exception of another type is not caught here
        // and passes on to the caller.
        QFAIL("the file was read");
    } catch (const ImportError& error) {
        QCOMPARE(error.ErrorKind(), kind);
        QVERIFY2(error.Message().contains(path), qPrintable(error.Message()));
        QVERIFY2(error.Message().contains(reason), qPrintable(error.Message()));
    }
}
