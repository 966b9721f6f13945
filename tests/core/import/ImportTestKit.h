// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportFormat.h"
#include "core/import/ImportPlan.h"
#include "core/import/ImportRecord.h"

#include <QDateTime>

#include <QStringList>

class TVelorinDataBase;

// Every stored entry as "project / task start - end" (the stored local-time texts to the
// second), earliest first.
QStringList EntriesByName(TVelorinDataBase& db);
// Every project as "project: task, task", by code.
QStringList ProjectsAndTasks(TVelorinDataBase& db);
// The plan's counts as "NewProject=1 NewTask=2 ..." (kinds with a count only).
QString PlanCounts(const ImportPlan& plan);
// The lines of one kind's examples.
QList<int> ExampleLines(const ImportPlan& plan, PlanKind kind);
// A fixture file's path under tests/core/import/fixtures.
QString FixturePath(const QString& name);

// Imports a fixture that holds a task tree (a top-level project with two tasks, one with a sub-task,
// and a second project with a non-ASCII name) into a store that has one of its entries' neighbours,
// checks what is stored, and imports it again to find every entry a duplicate. The lines are where
// the overlap and the open entry stand in the fixture; projectsAndTasks as ProjectsAndTasks gives.
void CheckTaskTreeFixture(const QString& name, ImportFormat format, int overlapLine, int openLine,
    const QStringList& projectsAndTasks, const QDateTime& now);

// Reading the file fails with an error of this kind whose message names the file and the reason.
void CheckImportError(const QString& path, ImportError::Kind kind, const QString& reason);
