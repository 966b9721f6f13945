// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct AppContext;
struct ImportPlan;
class QWidget;

// Writes the plan in the store's one transaction. A progress box shows once the write has taken
// half a second; its Cancel stops the write, which is then rolled back. True when the plan was
// written, false when it was cancelled. Throws what the store throws (nothing written then).
bool WriteImportWithProgress(const AppContext& context, const ImportPlan& plan, QWidget* parent);
