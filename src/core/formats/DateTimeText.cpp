#include "core/formats/DateTimeText.h"

#include <QRegularExpression>

QString ShortDateFormat(const QLocale& locale)
{
    QString format = locale.dateFormat(QLocale::ShortFormat);
    if (!format.contains(QLatin1String("yyyy")))
        format.replace(QLatin1String("yy"), QLatin1String("yyyy"));
    return format;
}

// Hours, minutes and seconds as digits, with the locale's clock (12 or 24 hours) and the place of
// its AM/PM marker; spelled-out forms such as "6시 5분 9초" are too wide for a grid cell.
QString LongTimeFormat(const QLocale& locale)
{
    static const QRegularExpression quoted(QStringLiteral("'[^']*'"));
    const QString native = locale.timeFormat(QLocale::LongFormat).remove(quoted);
    const qsizetype hour = native.indexOf(QLatin1Char('h'));
    const qsizetype marker = native.indexOf(QRegularExpression(QStringLiteral("[aA]")));
    if (hour < 0 || marker < 0)
        return native.contains(QLatin1String("HH")) ? QStringLiteral("HH:mm:ss") : QStringLiteral("H:mm:ss");
    return marker < hour ? QStringLiteral("AP h:mm:ss") : QStringLiteral("h:mm:ss AP");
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
