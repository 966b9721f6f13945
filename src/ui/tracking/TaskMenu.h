// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

class TaskListModel;
class TimingSession;
class QAction;
class QActionGroup;
class QMenu;

// The task items of the stopwatch's popup and of the tray menu: one radio item per row of the
// task grid, in the grid's order, its caption the task's name (as plain text), its tag the task's
// code; the running task's item carries the check mark. They are put before `before` (at the end
// when it is null) and join the group, which moves the check mark on each click.
QList<QAction*> InsertTaskItems(
    QMenu& menu, QAction* before, QActionGroup& group, const TaskListModel& tasks, int runningTaskCode);

// The task code an item was tagged with; 0 for the fixed items.
int TaskItemCode(const QAction& item);
// The task's name as the grid lists it.
QString TaskItemName(const QAction& item);

// Starts the listed task through the timing session; a failure is reported. False when the task
// is no longer listed: nothing happens then.
bool StartListedTask(TimingSession& timing, const TaskListModel& tasks, int taskCode);
