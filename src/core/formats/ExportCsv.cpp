#include "core/formats/ExportCsv.h"

#include "core/formats/DateTimeText.h"
#include "core/tracking/Durations.h"

namespace {

void AppendDigits(QString& out, int value, int width)
{
    QChar digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = QLatin1Char(char('0' + value % 10));
    out.append(digits, width);
}

// "yyyy-mm-dd hh:nn:ss", written by hand: a year's export formats a hundred thousand moments.
QString IsoText(const QDateTime& moment)
{
    const QDate date = moment.date();
    const QTime time = moment.time();
    QString text;
    text.reserve(19);
    AppendDigits(text, date.year(), 4);
    text.append(QLatin1Char('-'));
    AppendDigits(text, date.month(), 2);
    text.append(QLatin1Char('-'));
    AppendDigits(text, date.day(), 2);
    text.append(QLatin1Char(' '));
    AppendDigits(text, time.hour(), 2);
    text.append(QLatin1Char(':'));
    AppendDigits(text, time.minute(), 2);
    text.append(QLatin1Char(':'));
    AppendDigits(text, time.second(), 2);
    return text;
}

// DateTimeToText with the locale's formats looked up once and the date text kept for the day
// being written: the rows come in start order, so most moments share the previous row's day.
class LocaleTimeText {
public:
    explicit LocaleTimeText(const QLocale& locale)
        : m_locale(locale)
        , m_dateFormat(ShortDateFormat(locale))
        , m_timeFormat(LongTimeFormat(locale))
    { }

    QString operator()(const QDateTime& moment)
    {
        if (moment.date() != m_day) {
            m_day = moment.date();
            m_dayText = m_locale.toString(m_day, m_dateFormat);
        }
        const QTime time = moment.time();
        if (time == QTime(0, 0))
            return m_dayText;
        return m_dayText + QLatin1Char(' ')
            + m_locale.toString(QTime(time.hour(), time.minute(), time.second()), m_timeFormat);
    }

private:
    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    QDate m_day;
    QString m_dayText;
};

bool StartsLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@';
}

void AppendField(QString& line, const QString& text)
{
    line.append(QLatin1Char('"'));
    if (text.contains(QLatin1Char('"')))
        line.append(QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")));
    else
        line.append(text);
    line.append(QLatin1Char('"'));
}

} // namespace

ExportTimeForm ExportTimeFormFor(const QString& languageCode)
{
    return languageCode == QLatin1String("KOR") ? ExportTimeForm::Iso : ExportTimeForm::Locale;
}

QString CsvField(const QString& text)
{
    QString field;
    AppendField(field, text);
    return field;
}

QString FormulaSafe(const QString& name)
{
    return StartsLikeFormula(name) ? QLatin1Char('\'') + name : name;
}

QByteArray ExportCsvBytes(
    const QVector<ExportRow>& rows, const QStringList& header, ExportTimeForm form, const QLocale& locale)
{
    static const QLatin1String kLineEnd("\r\n");
    LocaleTimeText localeText(locale);
    auto timeText
        = [&](const QDateTime& moment) { return form == ExportTimeForm::Iso ? IsoText(moment) : localeText(moment); };

    QString text = header.join(QLatin1Char(',')) + kLineEnd;
    text.reserve(text.size() + rows.size() * 96);
    for (const ExportRow& row : rows) {
        AppendField(text, FormulaSafe(row.taskName));
        text.append(QLatin1Char(','));
        AppendField(text, timeText(row.start));
        text.append(QLatin1Char(','));
        AppendField(text, timeText(row.end));
        text.append(QLatin1Char(','));
        AppendField(text, DurationText(row.durationMs));
        text.append(QLatin1Char(','));
        AppendField(text, FormulaSafe(row.categoryName));
        text.append(kLineEnd);
    }
    return text.toLocal8Bit();
}
