// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportPlan.h"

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
