// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct AppContext;
struct ImportPlan;

// The plan as the command prints it: a line per count, each followed by up to
// PlanGroup::MaxExamples examples of its kind.
QString ImportPreviewText(const ImportPlan& plan, const AppContext& context);

// What the write added, and where the backup taken before it lies.
QString ImportDoneText(const ImportPlan& plan, const QString& backup, const AppContext& context);
