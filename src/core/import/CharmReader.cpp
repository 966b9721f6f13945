// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/CharmReader.h"

#include "core/import/ImportFile.h"
#include "core/import/ImportTaskTree.h"
#include "core/store/ForeignStore.h"
#include "core/store/StoreError.h"

namespace {

// "2026-11-03T22:00:00.000"; a time with a zone keeps it.
QDateTime CharmTime(const QString& text)
{
    return QDateTime::fromString(text, Qt::ISODateWithMs);
}

// Keys are the store's numeric task ids turned into text, the same form ReadCharm uses for its
// lookups. A parent id of 0 marks a task at the top and becomes an empty parent key.
ImportTaskTree TaskTree(ForeignStore& store)
{
    ImportTaskTree tree;
    for (const ForeignStore::CharmTask& task : store.CharmTasks())
        tree.Add(QString::number(task.id), task.name, task.parent == 0 ? QString() : QString::number(task.parent));
    return tree;
}

} // namespace

// Builds the whole task tree before the first event, then places each event by its task id. A bad
// event is noted and skipped, while a StoreError ends the read and is handed on as an import
// error.
ImportSource ReadCharm(const QString& path)
{
    ImportSource source;
    source.file = path;
    try {
        ForeignStore store(path);
        store.RequireIntact();
        const ImportTaskTree tree = TaskTree(store);
        for (const ForeignStore::CharmEvent& event : store.CharmEvents()) {
            const auto place = tree.PlaceOf(QString::number(event.task));
            if (!place) {
                source.unreadable.append({ event.id,
                    { "MSG_IMPORT_WHY_NO_TASK", "an event of task %1, which the file does not hold",
                        { QString::number(event.task) } } });
                continue;
            }
            const ImportRecord record{ place->project, place->task, CharmTime(event.start), CharmTime(event.end),
                event.id };
            // An empty end is the running event and passes with an invalid QDateTime; an end that
            // has text but does not parse makes the event unreadable.
            if (!record.start.isValid() || (!event.end.isEmpty() && !record.end.isValid())) {
                source.unreadable.append(
                    { event.id, { "MSG_IMPORT_WHY_NOT_TIMES", "not a time: %1 - %2", { event.start, event.end } } });
                continue;
            }
            // Reached only by events that become records, so comments of unreadable events are not
            // counted.
            source.droppedDescriptions += event.hasComment ? 1 : 0;
            source.records.append(record);
        }
    } catch (const StoreError& error) {
        ThrowAsImportError(error);
    }
    return source;
}
