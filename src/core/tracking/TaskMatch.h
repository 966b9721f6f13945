// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"

#include <QString>
#include <QVector>

// A task looked up by the names a user typed, as a command from outside the window asks for it.
struct TaskMatch {
    enum class Outcome { Found, Ambiguous, NoMatch };
    Outcome outcome = Outcome::NoMatch;
    // The one task found, the tasks that all match, or up to ClosestCount closest names.
    QVector<NamedTask> tasks;
};

constexpr int ClosestCount = 3;

// Finds the task by its name and, when project is not empty, its project's name. Each name
// matches exactly; where nothing does, it matches without regard to case (case folding). Several
// tasks that match are Ambiguous; with none, the closest names come first (by edit distance over
// the case-folded names, then in the given order).
TaskMatch MatchTask(const QVector<NamedTask>& tasks, const QString& task, const QString& project);

// "Project / Task", as a match is listed to the user.
QString TaskPathText(const NamedTask& task);
