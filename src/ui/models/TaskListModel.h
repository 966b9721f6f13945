// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"
#include "core/tracking/TimingSession.h"
#include "ui/models/RunningRowTable.h"

#include <QColor>

#include <optional>

// A task as the task list shows it: the task, its project's colour and the day's stored total.
struct TaskLine {
    TaskRow task;
    QColor color;
    qint64 dayMs = 0;
};

// The tasks of the ticked projects, each with Start and Stop buttons and the day's total drawn as
// a bar against the longest. The running task's total grows with the time since its start.
class TaskListModel : public RunningRowTable<TaskLine> {
    Q_OBJECT
public:
    enum Column { Name, Start, Stop, Total, ColumnCount };

    explicit TaskListModel(QObject* parent = nullptr);

    // The rows of a listing; the running task, if listed, keeps running in its row.
    void SetLines(QVector<TaskLine> lines);
    void SetButtonCaptions(const QString& start, const QString& stop);

    // The task's row, or -1.
    int RowOfTask(int taskCode) const;
    // What a start of the listed task asks the timing session for.
    std::optional<TaskToTime> TaskToStart(int taskCode) const;

    // The task runs from now on, from no time since its start.
    void ShowRunning(int taskCode);
    // The task stopped after a run of runMs: the run joins its day total.
    void AddStoppedRun(int taskCode, qint64 runMs);

protected:
    QVariant CellData(int row, int col, int role) const override;
    // The stored total counts whole seconds.
    qint64 StoredMs(int row) const override { return m_rows[row].dayMs / 1000 * 1000; }
    int FindRunningRow() const override;

private:
    int m_runningTask = 0;
    QString m_startCaption = QStringLiteral("Start");
    QString m_stopCaption = QStringLiteral("Stop");
};
