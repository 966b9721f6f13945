// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>
#include <QVector>

#include <functional>

// What an import reads of the store before it writes, and what it hands the store to write.

// A stored time entry's task and span, in UTC milliseconds.
struct EntryKey {
    int taskCode = 0;
    qint64 startInstant = 0;
    qint64 endInstant = 0;
};
Q_DECLARE_TYPEINFO(EntryKey, Q_PRIMITIVE_TYPE);

// A project of an import: a stored one (code > 0) or one to add (code 0).
struct ImportProject {
    int code = 0;
    QString name;
};

// A task of an import, under one of the batch's projects (an index into its projects).
struct ImportTask {
    int code = 0;
    QString name;
    int project = 0;
};

// One entry to write, of one of the batch's tasks; start and end are local date-times, split at
// midnight as every entry is when written.
struct ImportEntry {
    int task = 0;
    QDateTime start;
    QDateTime end;
    // Cleaned as the entry dialog cleans it; empty for none ({}: may be left out).
    QString note{};
};

struct ImportBatch {
    QVector<ImportProject> projects;
    QVector<ImportTask> tasks;
    QVector<ImportEntry> entries;
};

// Told how many entries are written so far; false stops the import, which then writes nothing.
using ImportProgress = std::function<bool(qsizetype written)>;
