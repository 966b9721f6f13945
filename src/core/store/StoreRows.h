// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <QVector>

// Plain rows the store hands out; no window ever sees a query object.

struct CategoryRow {
    int code = 0;
    bool selected = false;
    QString name;
    int sortOrder = 0;
    QString fontColor;
};

struct TaskRow {
    int code = 0;
    QString name;
    int categoryCode = 0;
    int sortOrder = 0;
};

// A task with its project's name: what finding a task by its names needs.
struct NamedTask {
    int taskCode = 0;
    QString taskName;
    int categoryCode = 0;
    QString categoryName;
};

struct TaskLogRow {
    int code = 0;
    int taskCode = 0;
    int categoryCode = 0;
    QDateTime start;
    QDateTime end;
    QString note{}; // empty for none ({}: an initializer list may leave it out)
};

// What a switch wrote: the end of the entry that was timed, and the new entry with its start.
struct SwitchedEntries {
    QDateTime end;
    int newCode = 0;
    QDateTime start;
};

// One task's time over a span of days (the overview's pie).
struct TaskTotal {
    int taskCode = 0;
    QString taskName;
    qint64 durationMs = 0;
};

// One task's time on one day (the overview's bars).
struct DayTotal {
    QDate day;
    qint64 durationMs = 0;
};

// A local date and time as the store holds it. Cheaper than a QDateTime, which works out the
// time zone of every moment it holds: the export reads a hundred thousand of them for a year.
struct WallClock {
    QDate date;
    QTime time;
};

// One entry of the CSV export.
struct ExportRow {
    QString taskName;
    WallClock start;
    WallClock end;
    qint64 durationMs = 0;
    QString categoryName;
    QString note{}; // empty for none ({}: an initializer list may leave it out)
};
// Moved by memcpy when the export's list grows: a year's rows are megabytes.
Q_DECLARE_TYPEINFO(ExportRow, Q_RELOCATABLE_TYPE);

// What the store needs to know of the entry being timed when it ends it.
struct RunningEntry {
    QDateTime startTime;
    int taskCode = 0;
    int categoryCode = 0;
};
