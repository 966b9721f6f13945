// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ImportTaskTree.h"

#include <QStringList>

void ImportTaskTree::Add(const QString& key, const QString& name, const QString& parentKey)
{
    m_nodes.insert(key, { name, parentKey });
}

std::optional<ImportTaskTree::Place> ImportTaskTree::PlaceOf(const QString& key) const
{
    QStringList path;
    QString at = key;
    while (!at.isEmpty()) {
        const auto node = m_nodes.constFind(at);
        // A path longer than the tree has nodes went round a loop.
        if (node == m_nodes.cend() || path.size() > m_nodes.size())
            return std::nullopt;
        path.prepend(node->name);
        at = node->parent;
    }
    if (path.isEmpty())
        return std::nullopt;
    const QString project = path.takeFirst();
    return Place{ project, path.isEmpty() ? project : path.join(QStringLiteral(" / ")) };
}
