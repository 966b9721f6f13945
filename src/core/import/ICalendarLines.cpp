// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ICalendarLines.h"

#include <QStringList>
#include <QTimeZone>

namespace {

// Splits "NAME;PARAM=a;PARAM2=\"b:c\":value" at the first colon outside quotes.
ICalendarLine Parsed(int line, const QString& text)
{
    // On a fault the result is still returned, with its line number and whatever was split so far,
    // so that the caller can report it.
    ICalendarLine parsed{ line, {}, {}, {} };
    bool quoted = false;
    qsizetype colon = -1;
    for (qsizetype i = 0; i < text.size() && colon < 0; ++i) {
        if (text[i] == u'"')
            quoted = !quoted;
        else if (text[i] == u':' && !quoted)
            colon = i;
    }
    // A colon at position 0 would leave an empty name, so it is refused like a missing one.
    if (colon <= 0) {
        parsed.fault = { "MSG_IMPORT_WHY_NOT_PROPERTY", "not a property: %1", { text.left(60) } };
        return parsed;
    }
    parsed.value = text.mid(colon + 1);
    const QStringList head = text.left(colon).split(u';');
    parsed.name = head.first().trimmed().toUpper();
    for (qsizetype i = 1; i < head.size(); ++i) {
        // Position 0 is refused too: "=x" has a value but no name. The value may be empty.
        const qsizetype equals = head[i].indexOf(u'=');
        if (equals <= 0) {
            parsed.fault = { "MSG_IMPORT_WHY_PARAMETER", "a parameter without a value: %1", { head[i].left(60) } };
            return parsed;
        }
        QString value = head[i].mid(equals + 1);
        // The surrounding quotes only protect the value and are taken off: "b:c" with its quotes
        // is five characters, and the three between them are kept.
        if (value.size() >= 2 && value.startsWith(u'"') && value.endsWith(u'"'))
            value = value.mid(1, value.size() - 2);
        parsed.parameters.insert(head[i].left(equals).trimmed().toUpper(), value);
    }
    return parsed;
}

} // namespace

// Gathers physical lines into one logical line and parses it when the next one starts, which is
// why the last needs a flush after the loop. Blank logical lines are left out of the result.
QVector<ICalendarLine> ICalendarLines(const QString& text)
{
    QVector<ICalendarLine> lines;
    QString logical;
    int firstLine = 0;
    const auto flush = [&] {
        if (!logical.trimmed().isEmpty())
            lines.append(Parsed(firstLine, logical));
        logical.clear();
    };
    const QStringList physical = text.split(u'\n');
    for (qsizetype i = 0; i < physical.size(); ++i) {
        const QString& raw = physical[i];
        const QString line = raw.endsWith(u'\r') ? raw.chopped(1) : raw;
        // A line that starts with a space or a tab continues the one before.
        if (!line.isEmpty() && (line[0] == u' ' || line[0] == u'\t') && !logical.isEmpty()) {
            // Only the first space or tab is the fold mark; further ones belong to the text.
            logical += line.mid(1);
            continue;
        }
        flush();
        logical = line;
        firstLine = int(i + 1);
    }
    flush();
    return lines;
}

QString UnescapedICalendarText(QStringView value)
{
    QString text;
    text.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        // A backslash at the very end has nothing to escape and is kept.
        if (value[i] != u'\\' || i + 1 == value.size()) {
            text += value[i];
            continue;
        }
        // Taking the next character here keeps an escaped backslash from starting another escape:
        // \\n becomes a backslash and an n, not a line break.
        const QChar next = value[++i];
        text += next == u'n' || next == u'N' ? QChar(u'\n') : next;
    }
    return text;
}

QDateTime ICalendarTime(const ICalendarLine& property, ImportText& fault)
{
    QString value = property.value.trimmed();
    const bool utc = value.endsWith(u'Z');
    if (utc)
        value.chop(1);
    const QDate date = QDate::fromString(value.left(8), QStringLiteral("yyyyMMdd"));
    // "20261103T220000" has 15 characters with the T at index 8. A date alone has 8, so its time
    // stays invalid and the value is refused below.
    const QTime time
        = value.size() == 15 && value[8] == u'T' ? QTime::fromString(value.mid(9), QStringLiteral("HHmmss")) : QTime();
    if (!date.isValid() || !time.isValid()) {
        fault = { "MSG_IMPORT_WHY_DATE_TIME", "not a date and time: %1", { property.value.left(40) } };
        return {};
    }
    // A trailing Z wins over a TZID parameter, which is then not looked at.
    if (utc)
        return QDateTime(date, time, QTimeZone::utc());
    const QString zoneId = property.parameters.value(QStringLiteral("TZID"));
    if (zoneId.isEmpty())
        return QDateTime(date, time);
    // Some writers put a "/" before the zone's name to say it is a well-known one.
    const QTimeZone zone((zoneId.startsWith(u'/') ? zoneId.mid(1) : zoneId).toUtf8());
    if (!zone.isValid()) {
        fault = { "MSG_IMPORT_WHY_ZONE", "an unknown time zone: %1", { zoneId.left(40) } };
        return {};
    }
    return QDateTime(date, time, zone);
}

// Adds up number and unit pairs: "P1DT2H" is 1 * 86400 + 2 * 3600 = 93600. In number, -1 means
// that no digits are pending, which differs from a 0 that was written.
qint64 ICalendarDurationSeconds(QStringView value)
{
    value = value.trimmed();
    if (value.startsWith(u'+'))
        value = value.mid(1);
    if (!value.startsWith(u'P') || value.size() < 3)
        return -1;
    qint64 seconds = 0;
    qint64 number = -1;
    bool inTime = false;
    for (const QChar c : value.mid(1)) {
        if (c.isDigit()) {
            number = (number < 0 ? 0 : number * 10) + c.digitValue();
            // The limit keeps the multiplication by a week's 604800 seconds far inside 64 bits,
            // however many digits the value has.
            if (number > 100'000'000)
                return -1;
            continue;
        }
        // The T may come once and not between a number and its unit.
        if (c == u'T' && !inTime && number < 0) {
            inTime = true;
            continue;
        }
        // The T decides which letters count: M is minutes after it and is refused before it, as
        // are H and S; W and D are accepted only before it.
        const qint64 unit = !inTime && c == u'W' ? 7 * 86400
            : !inTime && c == u'D'               ? 86400
            : inTime && c == u'H'                ? 3600
            : inTime && c == u'M'                ? 60
            : inTime && c == u'S'                ? 1
                                                 : 0;
        if (unit == 0 || number < 0)
            return -1;
        seconds += number * unit;
        number = -1;
    }
    // Digits left over without a unit, as in "PT15", make the whole value invalid.
    return number < 0 ? seconds : -1;
}
