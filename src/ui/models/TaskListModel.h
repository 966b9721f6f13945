// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"
#include "core/tracking/TimingSession.h"
#include "ui/models/RowTable.h"
#include "ui/models/RunningTotals.h"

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
class TaskListModel : public RowTable<TaskLine> {
    Q_OBJECT
public:
    enum Column { Name, Start, Stop, Total, ColumnCount };

    explicit TaskListModel(QObject* parent = nullptr);

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    // The rows of a listing; the running task, if listed, keeps running in its row.
    void SetLines(QVector<TaskLine> lines);
    void SetButtonCaptions(const QString& start, const QString& stop);

    // The task's row, or -1.
    int RowOfTask(int taskCode) const;
    // What a start of the listed task asks the timing session for.
    std::optional<TaskToTime> TaskToStart(int taskCode) const;

    // The task runs from now on, from no time since its start.
    void ShowRunning(int taskCode);
    // The running task's time since its start: its cell changes, and every bar when the longest
    // total changed.
    void SetRunningElapsed(qint64 elapsedMs);
    // The task stopped after a run of runMs: the run joins its day total.
    void AddStoppedRun(int taskCode, qint64 runMs);
    // The day total shown, the running time included.
    qint64 TotalMs(int row) const;

protected:
    void Reorder(const QList<int>& oldRowAt) override;

private:
    QVariant Cell(const TaskLine& line, int row, int col, int role) const;
    QVariant TotalCell(int row, int role) const;
    // The stored total counts whole seconds.
    qint64 StoredMs(int row) const { return m_rows[row].dayMs / 1000 * 1000; }
    void Remeasure();
    void EmitTotalsChanged();

    int m_runningTask = 0;
    RunningTotals m_totals;
    QString m_startCaption = QStringLiteral("Start");
    QString m_stopCaption = QStringLiteral("Stop");
};
