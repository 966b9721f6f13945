// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/TaskChoice.h"

#include <QDateTime>
#include <QWidget>

struct AppContext;
struct TRunningTask;
class Grid;
class ProjectModel;
class QModelIndex;
class QPushButton;
class QToolButton;
class TaskListModel;
class TitleBar;

// The project and task panel on the left of the main window: the projects with their tick boxes
// above, the tasks of the ticked projects below, each with Start and Stop cells and the day's
// total drawn as a bar against the largest. It follows the timing session: a started task's row
// is selected and runs, a stopped run joins its day total.
class TfrmTaskList : public QWidget {
    Q_OBJECT
public:
    TfrmTaskList(AppContext& context, QWidget* parent);

    // The listed tasks, for the stopwatch's and the tray's task menus.
    const TaskListModel& Tasks() const { return *m_tasks; }

    void RefreshAll();
    void ApplyLanguage();
    void LoadCategories();
    void RefreshTasks();
    // The tick: the running task's total grows.
    void ShowRunningTime(qint64 elapsedMs);
    // Rows as the models count them, from 0; -1 for none.
    int SelectedCategoryRow() const;
    int SelectedTaskRow() const;

    // A click on a Start or Stop cell, with rows counted from 1.
    void gridTaskListButtonClick(int col, int row);
    // Space or Enter on a task row: stops its task while it is timed, else starts it.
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
    // A click on a project's tick box, with rows counted from 1.
    void gridCategoryCheckBoxClick(int col, int row, bool checked);

signals:
    // The selection or the lists changed.
    void TaskChoiceChanged(const TaskChoice& choice);

public:
    Grid* gridCategory = nullptr;
    Grid* gridTaskList = nullptr;

private:
    void BuildCategoryArea(QWidget* area);
    void BuildTaskListArea(QWidget* area);
    void ConnectHandlers();
    void FollowTiming();
    void BindKeys();
    void ToggleCategoryTick(int row);

    // Timing through the timing session; a failure is reported.
    void ActOnTaskCell(int col, int row);
    void StartTaskAtRow(int row);
    void StopRunningTask();
    void ShowStartedTask(const TRunningTask& running);
    void AddRunningTimeToRow(const TRunningTask& stopped, const QDateTime& end);

    void TickChanged(int row, bool ticked);
    void EmitTaskChoice();
    void UpdateCategoryButtons();
    void UpdateTaskButtons();
    bool AskToDelete(const QString& name, const char* questionKey);

    AppContext& m_context;
    ProjectModel* m_projects = nullptr;
    TaskListModel* m_tasks = nullptr;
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
