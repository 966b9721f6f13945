// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QDateTime>
#include <QLatin1StringView>
#include <QString>
#include <QStringView>
#include <QVariant>

// Date-times are stored as local-time text "YYYY-MM-DD HH:MM:SS.SSS": SQLite's own date-time text,
// sortable as text, so every bound compared with a stored time carries its milliseconds too.
namespace DbTime {

QString ToText(const QDateTime& moment);
QDateTime FromText(const QString& text);
// Reads the stored form "yyyy-MM-dd HH:mm:ss.zzz" into its date and time, with no time zone
// worked out; false when the text is not in that form.
bool ReadStoredForm(QStringView text, QDate& date, QTime& time);
// The same from the engine's UTF-8 bytes, which the stored form keeps in ASCII.
bool ReadStoredForm(QLatin1StringView text, QDate& date, QTime& time);

// The first and the last moment of a day as the store bounds it: 00:00:00.000 and 23:59:59.999.
// A piece of a span across midnight ends at the last moment, so midnight costs it 1 ms, and a
// stored end keeps its day.
QDateTime DayStart(const QDate& day);
QDateTime DayLastSecond(const QDate& day);

// The instant of a moment, in UTC milliseconds: what every duration and sum is taken from, so that
// a change of the clocks for daylight saving never adds or removes an hour.
qint64 Instant(const QDateTime& moment);
QDateTime FromInstant(qint64 milliseconds);
// The instant of a stored local-time text. A text in the hour that the change to winter time
// repeats stands for its first occurrence; one in the hour skipped in spring is read with the
// offset before the change. An unreadable text gives 0.
qint64 InstantOfText(const QString& text);
// A stored moment from its instant column, or from its text where the instant is missing; a
// moment of the repeated hour then keeps which occurrence it was.
QDateTime StoredMoment(const QVariant& instant, const QVariant& text);
// Both occurrences of a stored text: equal except in the hour the change to winter time repeats.
struct Occurrences {
    qint64 first = 0;
    qint64 last = 0;
};
Occurrences InstantsOfText(const QString& text);

} // namespace DbTime

// SQL that gives the duration of a TaskLog row in milliseconds (64-bit) from its instant columns,
// e.g. VELORIN_SQL_DURATION_MS("A.EndInstant", "A.StartInstant").
#define VELORIN_SQL_DURATION_MS(endInstant, startInstant) "(" endInstant " - " startInstant ")"
