// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/TaskMatch.h"

#include <algorithm>
#include <functional>
#include <numeric>

namespace {

using NameOf = std::function<QString(const NamedTask&)>;

// The rows whose name is the wanted one: exactly when any is, else without regard to case.
QVector<NamedTask> Named(const QVector<NamedTask>& rows, const QString& wanted, const NameOf& nameOf)
{
    QVector<NamedTask> found;
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(found),
        [&](const NamedTask& row) { return nameOf(row) == wanted; });
    // One exact match shuts out those that differ in case: of "Mail" and "mail", the wanted "mail"
    // finds only the second.
    if (!found.isEmpty())
        return found;
    const QString folded = wanted.toCaseFolded();
    std::copy_if(rows.begin(), rows.end(), std::back_inserter(found),
        [&](const NamedTask& row) { return nameOf(row).toCaseFolded() == folded; });
    return found;
}

// Levenshtein's distance: the fewest single-character edits from one text to the other.
int EditDistance(const QString& from, const QString& to)
{
    // Two rows of the distance table are enough. previous[j] is the cost of turning the characters
    // of from handled so far into the first j of to; at the outset that is j insertions.
    QVector<int> previous(to.size() + 1);
    std::iota(previous.begin(), previous.end(), 0);
    QVector<int> current(to.size() + 1);
    for (qsizetype i = 1; i <= from.size(); ++i) {
        // Reaching an empty text takes i deletions.
        current[0] = int(i);
        for (qsizetype j = 1; j <= to.size(); ++j) {
            const int replace = previous[j - 1] + (from[i - 1] == to[j - 1] ? 0 : 1);
            // The cheapest of deleting, inserting and replacing: "mail" to "mall" costs 1, "mial"
            // to "mail" costs 2, as a swap of neighbours is two edits.
            current[j] = std::min({ previous[j] + 1, current[j - 1] + 1, replace });
        }
        std::swap(previous, current);
    }
    // The last swap left the finished row in previous; with an empty from it is still the first
    // row, giving the length of to.
    return previous[to.size()];
}

// Ranks every task by the distance of its name, plus that of its project's name when one was
// given, both with equal weight.
QVector<NamedTask> Closest(const QVector<NamedTask>& tasks, const QString& task, const QString& project)
{
    const QString taskFolded = task.toCaseFolded();
    const QString projectFolded = project.toCaseFolded();
    QVector<std::pair<int, qsizetype>> ranked;
    for (qsizetype i = 0; i < tasks.size(); ++i) {
        int distance = EditDistance(tasks[i].taskName.toCaseFolded(), taskFolded);
        if (!project.isEmpty())
            distance += EditDistance(tasks[i].categoryName.toCaseFolded(), projectFolded);
        ranked.append({ distance, i });
    }
    // Stable, so tasks at the same distance keep their given order.
    std::stable_sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QVector<NamedTask> closest;
    for (qsizetype i = 0; i < std::min<qsizetype>(ranked.size(), ClosestCount); ++i)
        closest.append(tasks[ranked[i].second]);
    return closest;
}

} // namespace

TaskMatch MatchTask(const QVector<NamedTask>& tasks, const QString& task, const QString& project)
{
    // Project names that differ only in case can all pass here when none matches exactly; their
    // tasks are then searched together.
    const QVector<NamedTask> inProject
        = project.isEmpty() ? tasks : Named(tasks, project, [](const NamedTask& row) { return row.categoryName; });
    const QVector<NamedTask> found = Named(inProject, task, [](const NamedTask& row) { return row.taskName; });
    if (found.size() == 1)
        return { TaskMatch::Outcome::Found, found };
    if (found.size() > 1)
        return { TaskMatch::Outcome::Ambiguous, found };
    // Suggestions come from all tasks, not from inProject, which is empty when the project's name
    // was mistyped.
    return { TaskMatch::Outcome::NoMatch, Closest(tasks, task, project) };
}

QString TaskPathText(const NamedTask& task)
{
    // A name may itself contain " / ", so this text cannot be reliably split back into its two
    // names.
    return task.categoryName + QStringLiteral(" / ") + task.taskName;
}
