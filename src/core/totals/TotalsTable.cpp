// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/totals/TotalsTable.h"

#include "core/totals/Periods.h"

#include <QHash>

namespace {

// Sums the store's rows in one pass into projects and tasks against periods. A row finds its
// column by its period's first day, then its project and task by code; lines appear in the order
// their codes first turn up. The groups wait here until the rows are through, then are laid out
// flat, each project before its tasks.
struct ProjectLines {
    TotalsLine project;
    QVector<TotalsLine> tasks;
    QHash<int, int> taskIndex; // task code -> position in tasks
};

TotalsLine EmptyLine(bool isProject, const QString& projectName, const QString& taskName, qsizetype periods)
{
    return { isProject, projectName, taskName, QVector<qint64>(periods, 0), 0 };
}

// Indexes without growing the line, so column must lie within the cells that EmptyLine laid out.
void Add(TotalsLine& line, int column, qint64 durationMs)
{
    line.cells[column] += durationMs;
    line.total += durationMs;
}

} // namespace

TotalsTable BuildTotalsTable(
    const QVector<PeriodTotalRow>& rows, const QDate& first, const QDate& last, TotalsPeriod period)
{
    TotalsTable table;
    table.period = period;
    table.periods = PeriodsOfSpan(first, last, period);
    table.periodTotals.fill(0, table.periods.size());
    QHash<QDate, int> column;
    for (int i = 0; i < table.periods.size(); ++i)
        column.insert(table.periods[i], i);

    QVector<ProjectLines> projects;
    QHash<int, int> projectIndex; // project code -> position in projects
    for (const PeriodTotalRow& row : rows) {
        // A row outside the span is dropped before it can open a project or task line.
        const auto at = column.constFind(PeriodStart(row.period, period));
        if (at == column.cend())
            continue;
        auto p = projectIndex.constFind(row.categoryCode);
        if (p == projectIndex.cend()) {
            // The size before the append is the position the new project is about to take.
            p = projectIndex.insert(row.categoryCode, int(projects.size()));
            projects.append({ EmptyLine(true, row.categoryName, {}, table.periods.size()), {}, {} });
        }
        ProjectLines& project = projects[*p];
        // Looked up per project: one task code under two projects gives two lines.
        auto t = project.taskIndex.constFind(row.taskCode);
        if (t == project.taskIndex.cend()) {
            t = project.taskIndex.insert(row.taskCode, int(project.tasks.size()));
            project.tasks.append(EmptyLine(false, row.categoryName, row.taskName, table.periods.size()));
        }
        Add(project.tasks[*t], *at, row.durationMs);
        Add(project.project, *at, row.durationMs);
        table.periodTotals[*at] += row.durationMs;
        table.total += row.durationMs;
    }
    for (const ProjectLines& project : projects) {
        table.lines.append(project.project);
        table.lines.append(project.tasks);
    }
    return table;
}
