// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

// What a command has changed in the store, for the views that show it. The store emits these
// once a command made by hand has committed (TVelorinDataBase::Changes); the main window connects
// them to the views' reloads. Timing has signals of its own and never goes through here.
class StoreChanges : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Projects or tasks were added, renamed, deleted (with their entries), ticked or ordered.
    void NotifyTasks() { emit TasksChanged(); }
    // Time entries were added, corrected or deleted by hand.
    void NotifyEntries() { emit EntriesChanged(); }

signals:
    void TasksChanged();
    void EntriesChanged();
};
