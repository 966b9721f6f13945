// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/TaskChoice.h"
#include "ui/grid/LongestBars.h"

#include <QDateTime>
#include <QVector>
#include <QWidget>

struct AppContext;
struct CategoryRow;
struct TaskLine;
struct TRunningTask;
class Grid;
class QLabel;
class QPushButton;
class QToolButton;
class TitleBar;
struct TaskRow;

// The project and task panel on the left of the main window: the projects with their tick boxes
// above, the tasks of the ticked projects below, each with Start and Stop cells and the day's
// total drawn as a bar against the largest.
class TfrmTaskList : public QWidget {
    Q_OBJECT
public:
    TfrmTaskList(AppContext& context, QWidget* parent);

    void RefreshAll();
    void ApplyLanguage();
    void LoadCategories();
    void RefreshTasks();
    // The tail of the task query for the ticked projects.
    QString BuildTaskFilter() const;
    // The first task row whose code is taskCode, or -1.
    int FindTaskRow(int taskCode) const;
    // Redraws every bar; the running row (0 or -1 for none) counts runningMs on top of its total.
    void ShowDurations(int runningRow, qint64 runningMs);
    // Folds a stopped run, from its start to its stored end, into its row's day total.
    void AddRunningTimeToRow(const TRunningTask& stopped, const QDateTime& end);
    // The timing session's news: a started task's row is selected and drawn running; every
    // tick redraws the bars with the running time.
    void ShowStartedTask(const TRunningTask& running);
    void ShowRunningTime(qint64 elapsedMs);
    int SelectedCategoryRow() const;
    int SelectedTaskRow() const;

    // Timing: start, switch or stop from a Start (column 1) or Stop (column 2) cell of a row,
    // through the timing session; a failure is reported.
    void gridTaskListButtonClick(int col, int row);
    void StartTaskAtRow(int row);
    void StopRunningTask();
    // Space or Enter on a task row: its Stop cell while its task is timed, else its Start cell.
    void StartOrStopAtRow(int row);

    // The selected task and project, for the history's Add.
    TaskChoice CurrentChoice() const;

    void btAddCategoryClick();
    void btEditCategoryClick();
    void btDeleteCategoryClick();
    void btCategorySortClick();
    void btAddTaskListClick();
    void btEditTaskListClick();
    void btDeleteTaskListClick();
    void btTaskListSortClick();
    void gridCategoryCheckBoxClick(int col, int row, bool checked);

signals:
    // The selection or the lists changed.
    void TaskChoiceChanged(const TaskChoice& choice);

public:
    // Read by the order dialogs, the stopwatch and the tray menu.
    Grid* gridCategory = nullptr;
    Grid* gridTaskList = nullptr;

private:
    void BuildCategoryArea(QWidget* area);
    void BuildTaskListArea(QWidget* area);
    void ConnectHandlers();
    void BindKeys();
    void ToggleCategoryTick(int row);
    static Qt::Alignment gridCategoryGetAlignment(int col);
    static Qt::Alignment gridTaskListGetAlignment(int col);

    QVector<int> TickedCategoryCodes() const;
    QVector<TaskLine> ReadTaskLines(const QVector<TaskRow>& tasks) const;
    void AppendTaskRow(const TaskLine& line);
    void AppendCategoryRow(const CategoryRow& category);
    TaskLine LineAt(int row) const;
    CategoryRow CategoryAt(int row) const;
    bool ShowRunningBarOnly(int taskCode, qint64 elapsedMs);
    void EmitTaskChoice();
    void UpdateCategoryButtons();
    void UpdateTaskButtons();

    void gridCategoryDblClick();
    void gridTaskListDblClick();
    bool AskToDelete(const QString& name, const char* questionKey);

    AppContext& m_context;
    LongestBars m_shownBars; // as the last ShowDurations drew them
    TitleBar* panCategory = nullptr;
    QPushButton* btAddCategory = nullptr;
    QPushButton* btEditCategory = nullptr;
    QPushButton* btDeleteCategory = nullptr;
    QToolButton* btCategorySort = nullptr;
    TitleBar* panTaskList = nullptr;
    QPushButton* btAddTaskList = nullptr;
    QPushButton* btEditTaskList = nullptr;
    QPushButton* btDeleteTaskList = nullptr;
    QToolButton* btTaskListSort = nullptr;
};
