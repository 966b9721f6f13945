// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"

#include <QLocale>

// This program's own CSV export: a header line, then one line per entry with the task, start, end,
// duration, project and (since notes exist) the note, each in double quotes. Times are local, in
// the form "2026-11-03 22:00:00" (the Korean texts' export) or in a locale's date and time
// (DateTimeToText) whatever the language was: the reader tries the system's locale first, then
// a few common ones. The duration is worked out again from start and end. A line that does not
// read is counted, and the rest read. Throws ImportError.
ImportSource ReadCsvExport(const QString& path, const QLocale& systemLocale = QLocale());

// Whether the text starts as an export does: a header of five or six plain texts, then (if any)
// a line of as many quoted fields with a duration in the fourth.
bool LooksLikeCsvExport(const QByteArray& head);
