// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

#include <optional>

// Another tracker's tree of tasks, placed as projects and tasks: the top level becomes the
// project, the level below the task, and deeper levels join the task's name as "parent / child".
// Time booked on a top-level task itself goes to a task of the project's name.
class ImportTaskTree {
public:
    // An empty parent key: a top-level task.
    void Add(const QString& key, const QString& name, const QString& parentKey);

    struct Place {
        QString project;
        QString task;
    };
    // None when the key, or one of its parents, is not in the tree, or the parents loop.
    std::optional<Place> PlaceOf(const QString& key) const;

private:
    struct Node {
        QString name;
        QString parent;
    };
    QHash<QString, Node> m_nodes;
};
