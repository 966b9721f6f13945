// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/formats/DateTimeText.h"

#include <QRegularExpression>

QString ShortDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

namespace {

QString DigitTimeFormat(const QString& nativeLongFormat)
{
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    static const QRegularExpression marker(QStringLiteral("[aA]"));
    const QString native = QString(nativeLongFormat).remove(quoted);
    const qsizetype hourAt = native.indexOf(QLatin1Char('h'));
    const qsizetype markerAt = native.indexOf(marker);
    if (hourAt < 0 || markerAt < 0)
        return native.contains(QLatin1String("HH")) ? QStringLiteral("HH:mm:ss") : QStringLiteral("H:mm:ss");
    return markerAt < hourAt ? QStringLiteral("AP h:mm:ss") : QStringLiteral("h:mm:ss AP");
}

} // namespace

// Hours, minutes and seconds as digits, with the locale's clock (12 or 24 hours) and the place of
// its AM/PM marker; spelled-out forms such as "6시 5분 9초" are too wide for a grid cell.
// A grid asks for it once per cell: the last locale's answer is kept.
QString LongTimeFormat(const QLocale& locale)
{
    thread_local QString lastNative;
    thread_local QString lastFormat;
    const QString native = locale.timeFormat(QLocale::LongFormat);
    if (lastFormat.isEmpty() || native != lastNative) {
        lastFormat = DigitTimeFormat(native);
        lastNative = native;
    }
    return lastFormat;
}

QString DateTimeToText(const QDateTime& moment, const QLocale& locale)
{
    const QString date = locale.toString(moment.date(), ShortDateFormat(locale));
    if (moment.time() == QTime(0, 0))
        return date;
    return date + QLatin1Char(' ') + locale.toString(moment.time(), LongTimeFormat(locale));
}

QDateTime TextToDateTime(const QString& text, const QLocale& locale)
{
    const QString dateFormat = ShortDateFormat(locale);
    const QDate dateAlone = locale.toDate(text, dateFormat);
    if (dateAlone.isValid())
        return QDateTime(dateAlone, QTime(0, 0));
    return locale.toDateTime(text, dateFormat + QLatin1Char(' ') + LongTimeFormat(locale));
}

QDateTime WholeSecond(const QDateTime& moment)
{
    const QTime time = moment.time();
    return QDateTime(moment.date(), QTime(time.hour(), time.minute(), time.second()));
}
