/*
 * Turns a moment into text in the locale's own style and back again, as a pair: both directions
 * build their formats from the same two helpers, so what one writes the other can read. Midnight
 * is written as the date alone, and a date alone is read as midnight.
 */
#include "history/DateTimeText.h"

#include <QRegularExpression>

QString ShortDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    // The test keeps a four-digit year from being doubled: "dd.MM.yy" becomes "dd.MM.yyyy", but
    // "dd.MM.yyyy" would become eight y's.
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

QString LongTimeFormat(const QLocale& locale)
{
    QString format = locale.timeFormat(QLocale::LongFormat);
    // Takes out the time zone mark with its brackets and spaces, since a bare QTime has no zone to
    // print: "HH:mm:ss t" becomes "HH:mm:ss".
    static const QRegularExpression zone(QStringLiteral("\\s*\\(?t+\\)?\\s*"));
    format.remove(zone);
    if (!format.contains(QLatin1Char('s')))
        format = QStringLiteral("HH:mm:ss");
    return format.trimmed();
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
    // The date format must fit the whole text, so a text with a time fails here and goes on to the
    // full format; if that fails too, the result is an invalid QDateTime.
    const QDate dateAlone = locale.toDate(text, dateFormat);
    if (dateAlone.isValid())
        return QDateTime(dateAlone, QTime(0, 0));
    return locale.toDateTime(text, dateFormat + QLatin1Char(' ') + LongTimeFormat(locale));
}
