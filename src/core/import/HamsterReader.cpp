// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/HamsterReader.h"

#include "core/import/ImportFile.h"
#include "core/store/ForeignStore.h"
#include "core/store/StoreError.h"

namespace {

// "2026-11-03 22:00:00", sometimes with fractions of a second or without the seconds.
QDateTime LocalTime(const QString& text)
{
    for (const QString& format : { QStringLiteral("yyyy-MM-dd HH:mm:ss"), QStringLiteral("yyyy-MM-dd HH:mm") }) {
        const QDateTime moment = QDateTime::fromString(text.left(int(format.size())), format);
        if (moment.isValid())
            return moment;
    }
    return QDateTime();
}

} // namespace

ImportSource ReadHamster(const QString& path)
{
    ImportSource source;
    source.file = path;
    try {
        ForeignStore store(path);
        store.RequireIntact();
        for (const ForeignStore::HamsterFact& fact : store.HamsterFacts()) {
            source.droppedTags += fact.tags;
            source.droppedDescriptions += fact.hasDescription ? 1 : 0;
            ImportRecord record{ fact.category.isEmpty() ? QStringLiteral("Unsorted") : fact.category, fact.activity,
                LocalTime(fact.start), LocalTime(fact.end), fact.id };
            if (!record.start.isValid() || (!fact.end.isEmpty() && !record.end.isValid()))
                source.unreadable.append({ fact.id, QStringLiteral("not a time: %1 - %2").arg(fact.start, fact.end) });
            else
                source.records.append(record);
        }
    } catch (const StoreError& error) {
        ThrowAsImportError(error);
    }
    return source;
}
