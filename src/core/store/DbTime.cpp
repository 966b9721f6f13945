#include "core/store/DbTime.h"

#include <QStringView>

namespace {

const QString kFormat = QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz");

// The number written by `count` digits at `from`, or -1 when one of them is not a digit.
int Digits(QStringView text, qsizetype from, qsizetype count)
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

// Reads the stored form "yyyy-MM-dd HH:mm:ss.zzz" by hand: QDateTime::fromString with a format
// costs tens of microseconds, which a year's export pays a hundred thousand times.
QDateTime FromStoredForm(QStringView text)
{
    if (text.size() != 23 || text[4] != u'-' || text[7] != u'-' || text[10] != u' ' || text[13] != u':'
        || text[16] != u':' || text[19] != u'.')
        return {};
    const int year = Digits(text, 0, 4), month = Digits(text, 5, 2), day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2), minute = Digits(text, 14, 2), second = Digits(text, 17, 2),
              ms = Digits(text, 20, 3);
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || second < 0 || ms < 0)
        return {};
    const QDate date(year, month, day);
    const QTime time(hour, minute, second, ms);
    if (!date.isValid() || !time.isValid())
        return {};
    return QDateTime(date, time);
}

} // namespace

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
    return QDateTime(day, QTime(23, 59, 59, 0));
}
