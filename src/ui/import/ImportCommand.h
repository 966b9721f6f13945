// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct AppContext;
class QWidget;

// "Import...": asks for a file, or a Timewarrior data folder, and imports it through the preview.
void RunImport(const AppContext& context, QWidget* parent);

// Reads and plans the file or folder, shows the preview, and after Import says what was added. A
// file that cannot be imported is told in a box naming it and the reason; nothing is written.
void ImportPath(const AppContext& context, const QString& path, QWidget* parent);
