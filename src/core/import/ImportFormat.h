// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"

enum class ImportFormat { Hamster, Charm, VelorinStore, ICalendar, Timewarrior, CsvExport };

// Which tracker wrote the file or folder, told from its content rather than its name: a SQLite
// file by its tables, an iCalendar file by its first line, Timewarrior's by its interval lines (or
// a folder of its monthly files), the CSV export by its header and first line. Throws
// ImportError naming the file: Unreadable, Empty, Damaged (a SQLite file that cannot be read) or
// OtherKind.
ImportFormat RecogniseImportFormat(const QString& path);

struct ImportOptions {
    // Timewarrior: the first tag becomes the project and the second the task.
    bool projectFromTag = false;
};

// Recognises the file and reads it with its reader. Throws ImportError.
ImportSource ReadImportFile(const QString& path, const ImportOptions& options = {});
