#include "core/store/WallClock.h"

#include "core/store/DbTime.h"

namespace {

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

bool IsStoredForm(QStringView text)
{
    return text.size() == 23 && text[4] == u'-' && text[7] == u'-' && text[10] == u' ' && text[13] == u':'
        && text[16] == u':' && text[19] == u'.';
}

} // namespace

WallClock StoredWallClock(QStringView text)
{
    if (IsStoredForm(text)) {
        const QDate date(Digits(text, 0, 4), Digits(text, 5, 2), Digits(text, 8, 2));
        const QTime time(Digits(text, 11, 2), Digits(text, 14, 2), Digits(text, 17, 2), Digits(text, 20, 3));
        if (date.isValid() && time.isValid())
            return { date, time };
    }
    const QDateTime moment = DbTime::FromText(text.toString()); // written by another tool
    return { moment.date(), moment.time() };
}

qint64 WallClockMsTo(const WallClock& start, const WallClock& end)
{
    if (!start.date.isValid() || !start.time.isValid() || !end.date.isValid() || !end.time.isValid())
        return 0;
    return (end.date.toJulianDay() - start.date.toJulianDay()) * 86'400'000 + start.time.msecsTo(end.time);
}
