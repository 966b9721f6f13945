// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"
#include "core/store/ImportRows.h"

#include <array>

class TVelorinDataBase;

// What an import would do, worked out against the store without writing to it.
enum class PlanKind {
    NewProject,
    NewTask,
    NewEntry,
    // The same task with the same start and end, to the second, is stored already: skipped.
    Duplicate,
    // Overlaps a stored entry of any task: imported all the same, and listed.
    Overlap,
    // Still being timed in the source: skipped.
    OpenEntry,
    FutureTime,
    EndBeforeStart,
    Unreadable,
    Count
};

// ({}: an initializer list may leave a member out)
struct PlanExample {
    int line = 0;
    QString project{};
    QString task{};
    QDateTime start{};
    QDateTime end{};
    ImportText reason{};
    // The file of a folder the line is in; else empty.
    QString file{};
};

// A count, and the first few of its kind to show.
struct PlanGroup {
    static constexpr int MaxExamples = 20;
    int count = 0;
    QVector<PlanExample> examples;
};

struct ImportPlan {
    QString file;
    std::array<PlanGroup, std::size_t(PlanKind::Count)> groups;
    int droppedTags = 0;
    int droppedDescriptions = 0;
    // What applying the plan writes.
    ImportBatch batch;

    const PlanGroup& Of(PlanKind kind) const { return groups[std::size_t(kind)]; }
    int Count(PlanKind kind) const { return Of(kind).count; }
};

// Matches the source's projects and tasks to the stored ones by name (exact, then ignoring case),
// after cleaning each name as the dialogs do, and sorts every record into the plan. A time after
// `now` is in the future.
ImportPlan MakeImportPlan(TVelorinDataBase& db, const ImportSource& source, const QDateTime& now);

// Writes the plan in one transaction after a backup; returns the backup's path, or an empty text
// when the progress said stop (nothing written then). Throws StoreError.
QString ApplyImportPlan(TVelorinDataBase& db, const ImportPlan& plan, const ImportProgress& progress = {});
