// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/VelorinStoreReader.h"

#include "core/import/ImportFile.h"
#include "core/store/DbTime.h"
#include "core/store/ForeignStore.h"
#include "core/store/StoreError.h"

namespace {

QDateTime Moment(qint64 instant, const QString& text)
{
    return instant != 0 ? DbTime::FromInstant(instant) : DbTime::FromText(text);
}

// The entry of a task being timed there ends where it starts until it is stopped. The last piece
// of an entry that ended exactly at midnight has no length either, but starts at midnight.
bool IsBeingTimed(const QDateTime& start, const QDateTime& end)
{
    return start == end && start.time() != QTime(0, 0);
}

} // namespace

ImportSource ReadVelorinStore(const QString& path)
{
    ImportSource source;
    source.file = path;
    try {
        ForeignStore store(path);
        store.RequireIntact();
        for (const ForeignStore::StoredEntry& entry : store.VelorinEntries()) {
            if (entry.task.isNull()) {
                source.unreadable.append({ entry.code, { "MSG_IMPORT_WHY_TASK_GONE", "its task is gone" } });
                continue;
            }
            const QDateTime start = Moment(entry.startInstant, entry.start);
            const QDateTime end = Moment(entry.endInstant, entry.end);
            if (!start.isValid() || !end.isValid()) {
                source.unreadable.append(
                    { entry.code, { "MSG_IMPORT_WHY_NOT_TIMES", "not a time: %1 - %2", { entry.start, entry.end } } });
                continue;
            }
            source.records.append({ entry.project, entry.task, start, IsBeingTimed(start, end) ? QDateTime() : end,
                entry.code, entry.note });
        }
    } catch (const StoreError& error) {
        ThrowAsImportError(error);
    }
    return source;
}
