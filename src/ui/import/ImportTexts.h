// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportFormat.h"
#include "core/import/ImportPlan.h"

#include <QString>

struct AppContext;

// The import's texts in the loaded language, for the window and the command.

QString ImportFormatName(const AppContext& context, ImportFormat format);

// Why the file cannot be imported, in the user's language; a reason the system or the engine gave
// (a refused permission, a damaged page) follows in its own words.
QString ImportErrorReason(const AppContext& context, const ImportError& error);

// A sentence of the import's (a reason, an error) in the loaded language.
QString ImportTextIn(const AppContext& context, const ImportText& text);

// Where an example stands in the source: "line 4", or "2026-11.data, line 4" in a folder.
QString PlanLineText(const AppContext& context, const PlanExample& example);

// The box's text when nothing was imported: the file, then the reason.
QString ImportFailedText(const AppContext& context, const QString& path, const QString& reason);

// A group's heading in the preview: what it is and how many.
QString PlanGroupText(const AppContext& context, PlanKind kind, int count);

// One example of a group, as the window and the command list it: "line 4: Project / Task,
// 2026-11-06 14:00:00 - 2026-11-06 15:00:00", or an unreadable line with its reason.
QString PlanExampleText(const AppContext& context, PlanKind kind, const PlanExample& example);
