// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/DbTime.h"

#include <QStringView>

#include <algorithm>

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// The number written by `count` digits at `from`, or -1 when one of them is not a digit.
template <typename Text> int Digits(Text text, qsizetype from, qsizetype count)
{
    int value = 0;
    for (qsizetype i = from; i < from + count; ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return -1;
        value = value * 10 + (c - u'0');
    }
    return value;
}

// The stored form read by hand, from UTF-16 or from the engine's own bytes.
template <typename Text> bool ReadForm(Text text, QDate& date, QTime& time)
{
    const auto at = [&](qsizetype i) { return char16_t(text[i].unicode()); };
    if (text.size() != 23 || at(4) != u'-' || at(7) != u'-' || at(10) != u' ' || at(13) != u':' || at(16) != u':'
        || at(19) != u'.')
        return false;
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2),
              ms = Digits(text, 20, 3);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0)
        return false;
    date = QDate(year, month, day);
    time = QTime(hour, minute, second, ms);
    return date.isValid() && time.isValid();
}

// Reads the stored form "yyyy-MM-dd HH:mm:ss.zzz" by hand: QDateTime::fromString with a format
// costs tens of microseconds, which a year's export pays a hundred thousand times.
QDateTime FromStoredForm(QStringView text)
{
    QDate date;
    QTime time;
    if (!DbTime::ReadStoredForm(text, date, time))
        return {};
    return QDateTime(date, time);
}

} // namespace

bool DbTime::ReadStoredForm(QStringView text, QDate& date, QTime& time)
{
    return ReadForm(text, date, time);
}

bool DbTime::ReadStoredForm(QLatin1StringView text, QDate& date, QTime& time)
{
    return ReadForm(text, date, time);
}

QString DbTime::ToText(const QDateTime& moment)
{
    return moment.toString(kFormat);
}

QDateTime DbTime::FromText(const QString& text)
{
    QDateTime moment = FromStoredForm(text);
    if (!moment.isValid()) // written by another tool without milliseconds
        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return moment;
}

QDateTime DbTime::DayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0, 0, 0));
}

QDateTime DbTime::DayLastSecond(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59, 999));
}

qint64 DbTime::Instant(const QDateTime& moment)
{
    return moment.toMSecsSinceEpoch();
}

QDateTime DbTime::FromInstant(qint64 milliseconds)
{
    return QDateTime::fromMSecsSinceEpoch(milliseconds);
}

namespace {

int LocalOffsetMsAt(qint64 instant)
{
    return QDateTime::fromMSecsSinceEpoch(instant).offsetFromUtc() * 1000;
}

} // namespace

DbTime::Occurrences DbTime::InstantsOfText(const QString& text)
{
    const QDateTime read = FromText(text);
    if (!read.isValid())
        return {};
    // The local reading as if it were UTC; the true instant lies one of the zone's offsets away.
    const qint64 asUtc = QDateTime(read.date(), read.time(), Qt::UTC).toMSecsSinceEpoch();
    constexpr qint64 kHalfDay = 12 * 3600 * 1000;
    const qint64 before = asUtc - LocalOffsetMsAt(asUtc - kHalfDay);
    const qint64 after = asUtc - LocalOffsetMsAt(asUtc + kHalfDay);
    const auto readsAs = [&](qint64 instant) {
        const QDateTime local = FromInstant(instant);
        return local.date() == read.date() && local.time() == read.time();
    };
    const qint64 early = std::min(before, after), late = std::max(before, after);
    const bool earlyReads = readsAs(early), lateReads = readsAs(late);
    if (earlyReads && lateReads)
        return { early, late };
    if (earlyReads || lateReads)
        return { earlyReads ? early : late, earlyReads ? early : late };
    return { before, before }; // a time the clocks skipped
}

qint64 DbTime::InstantOfText(const QString& text)
{
    return InstantsOfText(text).first;
}

QDateTime DbTime::StoredMoment(const QVariant& instant, const QVariant& text)
{
    return instant.isNull() ? FromText(text.toString()) : FromInstant(instant.toLongLong());
}
