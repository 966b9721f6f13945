// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ImportTestKit.h"

#include "core/store/uDataBase.h"
#include "support/StoreTestKit.h"

using namespace Qt::StringLiterals;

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
    for (const QVariant& row : ColumnOf(db,
             u"Select P.CategoryName || ': ' || coalesce((Select group_concat(TaskName, ', ') From (Select TaskName "
             u"From \"TaskList.DAT\" Where CategoryCode = P.Code Order By Code)), '') From \"Category.DAT\" P "
             u"Order By P.Code"_s))
        projects << row.toString();
    return projects;
}

QString PlanCounts(const ImportPlan& plan)
{
    static const char* const names[] = { "NewProject", "NewTask", "NewEntry", "Duplicate", "Overlap", "OpenEntry",
        "FutureTime", "EndBeforeStart", "Unreadable" };
    QStringList counts;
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
