// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/HamsterReader.h"

#include "core/import/ImportFile.h"
#include "core/store/ForeignStore.h"
#include "core/store/StoreError.h"

namespace {

// Reads exactly count digits starting at from, or returns -1 when the text ends early or another
// character is in the way. It does not look at what follows: for "2026-11-03", from 5 and count 2
// give 11.
int Digits(QStringView text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        if (i >= text.size() || !text[i].isDigit())
            return -1;
        value = value * 10 + text[i].digitValue();
    }
    return value;
}

// "2026-11-03 22:00:00", sometimes with fractions of a second or without the seconds. Read by
// hand: QDateTime::fromString takes tens of microseconds, and a store holds years of facts.
QDateTime LocalTime(QStringView text)
{
    // Sixteen characters are the shortest form, "2026-11-03 22:00"; the length is tested first so
    // that the fixed positions after it exist.
    if (text.size() < 16 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':')
        return QDateTime();
    const QDate date(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
    // Anything after the seconds, such as a fraction, is ignored: "22:00:07.250" reads as
    // 22:00:07.
    const bool hasSeconds = text.size() >= 19 && text[16] == u':';
    // A -1 from Digits is out of range for hours, minutes and seconds and makes the QTime invalid.
    const QTime time(Digits(text, 11, 2), Digits(text, 14, 2), hasSeconds ? Digits(text, 17, 2) : 0);
    return date.isValid() && time.isValid() ? QDateTime(date, time) : QDateTime();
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
            // Tags and descriptions are counted before the times are checked, so those of
            // unreadable facts are included.
            source.droppedTags += fact.tags;
            source.droppedDescriptions += fact.hasDescription ? 1 : 0;
            ImportRecord record{ fact.category.isEmpty() ? QStringLiteral("Unsorted") : fact.category, fact.activity,
                LocalTime(fact.start), LocalTime(fact.end), fact.id };
            // An empty end means the fact is still running and is accepted; only an end with text
            // that does not parse is refused.
            if (!record.start.isValid() || (!fact.end.isEmpty() && !record.end.isValid()))
                source.unreadable.append(
                    { fact.id, { "MSG_IMPORT_WHY_NOT_TIMES", "not a time: %1 - %2", { fact.start, fact.end } } });
            else
                source.records.append(record);
        }
    } catch (const StoreError& error) {
        ThrowAsImportError(error);
    }
    return source;
}
