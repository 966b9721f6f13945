/*
 * Converts moments to and from fixed-width text, largest unit first, so that texts with four-digit
 * years sort in time order, and gives the bounds of a day.
 */
#include "store/DbTime.h"

namespace {
const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");
}

QString DbTime::ToText(const QDateTime& moment)
{
    return moment.toString(kFormat);
}

QDateTime DbTime::FromText(const QString& text)
{
    QDateTime moment = QDateTime::fromString(text, kFormat);
    if (!moment.isValid())  // written by another tool without milliseconds
        moment = QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    return moment;
}

QDateTime DbTime::DayStart(const QDate& day)
{
    return QDateTime(day, QTime(0, 0, 0, 0));
}

// The milliseconds are zero, so 23:59:59.500 lies after this moment though still on the same day.
QDateTime DbTime::DayLastSecond(const QDate& day)
{
    return QDateTime(day, QTime(23, 59, 59, 0));
}
