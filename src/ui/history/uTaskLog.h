// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/TaskChoice.h"

#include <QDate>
#include <QDateTime>
#include <QWidget>

struct AppContext;
struct TRunningTask;
class DayBar;
class Grid;
class HistorySearch;
class QPushButton;
class QTimer;
class TaskLogModel;
class TitleBar;

// The history panel: the time entries that started on one day (today unless the user chose
// another), newest first, with the running entry counting live on its own day; entries are
// added, corrected and deleted through the entry dialog. It follows the timing session: a started
// entry's row comes on top, a stopped one takes its end. A view of today moves on at midnight; a
// view of another day stays.
class TfrmTaskLog : public QWidget {
    Q_OBJECT
public:
    TfrmTaskLog(AppContext& context, QWidget* parent);

    const TaskLogModel& Entries() const { return *m_entries; }

    // Reloads the day shown.
    void LoadTaskLog();
    // Shows the day's entries with the entry of that code selected, when it is there. A day after
    // today shows today.
    void ShowDay(const QDate& day, int selectEntryCode = 0);
    QDate ShownDay() const { return m_day; }
    void ShowPreviousDay();
    void ShowNextDay();
    void ShowToday();
    // Looks at the clock: when a new day has begun, a view of today moves on to it. The panel's
    // own timer calls it at midnight, and the tick every second.
    void FollowToday();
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
    void BindDayKeys();
    void SetUpGrid();
    void ApplyLanguage();
    // Puts the row of a just-started entry on top, its End shown as "-".
    void AddRunningTaskLog(const TRunningTask& running);
    // Gives the row of a just-stopped entry the end the store wrote and its final duration.
    void EndRunningTaskLog(const TRunningTask& stopped, const QDateTime& end);
    bool IsRunning(int row) const;
    // After the dialog or a delete has changed the store.
    void ReloadAll();
    // Fills the grid with the day shown; selects the entry of that code, or keeps the selection
    // when the day is the one loaded before, or else selects the first row.
    void LoadDay(int selectEntryCode);
    // Reads the date; a view of today moves on with it. True when the day shown changed.
    bool CatchUpWithToday();
    void ArmMidnightTimer();
    void ShowDayTotal();

    AppContext& m_context;
    TaskChoice m_taskChoice;
    TaskLogModel* m_entries = nullptr;
    QDate m_today; // as the clock said when last read
    QDate m_day;
    QDate m_loadedDay; // the day whose entries are in the grid
    QTimer* m_midnight = nullptr;
    TitleBar* panTitle = nullptr;
    DayBar* m_dayBar = nullptr;
    QPushButton* btAddTaskLog = nullptr;
    QPushButton* btEditTaskLog = nullptr;
    QPushButton* btDeleteTaskLog = nullptr;
};
