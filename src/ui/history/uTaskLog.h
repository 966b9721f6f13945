// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/TaskChoice.h"
#include "ui/grid/LongestBars.h"

#include <QDateTime>
#include <QWidget>

struct AppContext;
struct TaskLogRow;
struct TaskLogLine;
struct TRunningTask;
class Grid;
class QPushButton;
class TitleBar;

// The history panel: the time entries that started today, newest first, with the running entry
// counting live; entries are added, corrected and deleted through the entry dialog.
class TfrmTaskLog : public QWidget {
    Q_OBJECT
public:
    TfrmTaskLog(AppContext& context, QWidget* parent);

    void LoadTaskLog();
    // The first row whose entry code is entryCode, or -1.
    int FindTaskLogRow(int entryCode) const;
    // Redraws every duration bar; the running row (0 or -1 for none) counts runningMs on top.
    void ShowDurations(int runningRow, qint64 runningMs);
    // Puts the row of a just-started entry directly under the header, its End shown as "-".
    void AddRunningTaskLog(const TRunningTask& running);
    // Gives the row of a just-stopped entry the end the store wrote and its final duration.
    void EndRunningTaskLog(const TRunningTask& stopped, const QDateTime& end);
    // Every tick: the running row's duration and the bars.
    void ShowRunningTime(qint64 elapsedMs);
    // What the task panel has chosen, for Add.
    void SetTaskChoice(const TaskChoice& choice);
    void UpdateButtons();
    int SelectedRow() const;

    void btAddTaskLogClick();
    void btEditTaskLogClick();
    void btDeleteTaskLogClick();

    Grid* gridTaskLog = nullptr;

private:
    void BuildLayout();
    void SetUpGrid();
    void ApplyLanguage();
    void FillRow(int row, const TaskLogRow& entry, const QString& taskName);
    void SetTime(int col, int row, const QDateTime& moment);
    void MarkRunning(int row);
    bool IsRunning(int row) const;
    TaskLogLine LineAt(int row) const;
    // The stored end minus the stored start, to the millisecond, the fraction then dropped.
    void SetStoredSeconds(int row);
    qint64 StoredMs(int row) const;
    bool ShowRunningBarOnly(int entryCode, qint64 elapsedMs);
    void ShowDuration(int row, qint64 ms, qint64 longestMs, bool running);
    // After the dialog or a delete has changed the store.
    void ReloadAll();

    AppContext& m_context;
    TaskChoice m_taskChoice;
    LongestBars m_shownBars; // as the last ShowDurations drew them
    TitleBar* panTitle = nullptr;
    QPushButton* btAddTaskLog = nullptr;
    QPushButton* btEditTaskLog = nullptr;
    QPushButton* btDeleteTaskLog = nullptr;
};
