// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/TaskChoice.h"

#include <QDateTime>
#include <QWidget>

struct AppContext;
struct TRunningTask;
class Grid;
class HistorySearch;
class QPushButton;
class TaskLogModel;
class TitleBar;

// The history panel: the time entries that started today, newest first, with the running entry
// counting live; entries are added, corrected and deleted through the entry dialog. It follows
// the timing session: a started entry's row comes on top, a stopped one takes its end.
class TfrmTaskLog : public QWidget {
    Q_OBJECT
public:
    TfrmTaskLog(AppContext& context, QWidget* parent);

    const TaskLogModel& Entries() const { return *m_entries; }

    void LoadTaskLog();
    // Every tick: the running row's duration and the bars.
    void ShowRunningTime(qint64 elapsedMs);
    // What the task panel has chosen, for Add.
    void SetTaskChoice(const TaskChoice& choice);
    void UpdateButtons();
    // The selected row, counted from 0, or -1.
    int SelectedRow() const;

    void btAddTaskLogClick();
    void btEditTaskLogClick();
    void btDeleteTaskLogClick();

    Grid* gridTaskLog = nullptr;
    HistorySearch* searchEntries = nullptr;

private:
    void BuildLayout();
    void SetUpGrid();
    void ApplyLanguage();
    // Puts the row of a just-started entry on top, its End shown as "-".
    void AddRunningTaskLog(const TRunningTask& running);
    // Gives the row of a just-stopped entry the end the store wrote and its final duration.
    void EndRunningTaskLog(const TRunningTask& stopped, const QDateTime& end);
    bool IsRunning(int row) const;
    // After the dialog or a delete has changed the store.
    void ReloadAll();

    AppContext& m_context;
    TaskChoice m_taskChoice;
    TaskLogModel* m_entries = nullptr;
    TitleBar* panTitle = nullptr;
    QPushButton* btAddTaskLog = nullptr;
    QPushButton* btEditTaskLog = nullptr;
    QPushButton* btDeleteTaskLog = nullptr;
};
