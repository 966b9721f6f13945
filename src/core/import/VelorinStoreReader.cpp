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
                source.unreadable.append({ entry.code, QStringLiteral("its task is gone") });
                continue;
            }
            ImportRecord record{ entry.project, entry.task, Moment(entry.startInstant, entry.start),
                Moment(entry.endInstant, entry.end), entry.code, entry.note };
            if (!record.start.isValid() || !record.end.isValid())
                source.unreadable.append(
                    { entry.code, QStringLiteral("not a time: %1 - %2").arg(entry.start, entry.end) });
            else
                source.records.append(record);
        }
    } catch (const StoreError& error) {
        ThrowAsImportError(error);
    }
    return source;
}
