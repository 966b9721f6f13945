#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

// Date-times are stored as local-time text "YYYY-MM-DD HH:MM:SS.SSS": SQLite's own date-time text,
// sortable as text, so every bound compared with a stored time carries its milliseconds too.
namespace DbTime {

QString ToText(const QDateTime& moment);
QDateTime FromText(const QString& text);

// The first and the last moment of a day as the store bounds it: 00:00:00.000 and 23:59:59.000.
QDateTime DayStart(const QDate& day);
QDateTime DayLastSecond(const QDate& day);

} // namespace DbTime

// SQL that gives EndTime minus StartTime of a TaskLog row as a whole number of milliseconds (64-bit).
#define VELORIN_SQL_DURATION_MS(end, start)                                                                            \
    "CAST(ROUND((julianday(" end ") - julianday(" start ")) * 86400000.0) AS INTEGER)"
