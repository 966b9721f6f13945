// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"
#include "ui/models/RunningRowTable.h"

// An entry as the history shows it: the entry as stored, its task's name, and whether it is the
// entry being timed (its End then shows "-").
struct TaskLogLine {
    TaskLogRow entry;
    QString taskName;
    bool running = false;
    // End minus start in whole seconds, as milliseconds: worked out once, since local times are
    // slow to subtract.
    qint64 storedMs = 0;
};

// The time entries of the history, newest first, each with its duration drawn as a bar against
// the longest, its start and end in a smaller font, and its note. A header click sorts the times by the
// moments they show.
class TaskLogModel : public RunningRowTable<TaskLogLine> {
    Q_OBJECT
public:
    enum Column { Name, Duration, Start, End, Note, ColumnCount };
    // Start and End are written in a smaller font.
    static constexpr qreal TimePointSize = 7;

    explicit TaskLogModel(QObject* parent = nullptr);

    static TaskLogLine LineOf(const TaskLogRow& entry, const QString& taskName, bool running);
    // The rows of a listing.
    void SetLines(QVector<TaskLogLine> lines);
    // The entry being timed, as the first row; it runs from no time since its start.
    void InsertRunning(const TaskLogLine& line);
    // The running entry was stored with this end: it shows it and stops running.
    void EndRunning(int entryCode, const QDateTime& end);

    // The entry's row, or -1.
    int RowOfEntry(int entryCode) const;

protected:
    QVariant CellData(int row, int col, int role) const override;
    qint64 StoredMs(int row) const override { return m_rows[row].storedMs; }
    int FindRunningRow() const override;

private:
    QVariant TimeCell(const QDateTime& moment, bool shown, int role) const;
};
