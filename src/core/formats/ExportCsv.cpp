// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/formats/ExportCsv.h"

#include "core/formats/DateTimeText.h"

#include <QHash>

// The text is built as bytes: every piece that is not ASCII digits and punctuation (names, date
// texts, AM/PM markers) is put in the 8-bit encoding once and then copied. A year's export writes
// fifty thousand lines, and the obvious QString and QLocale calls took well over a hundred
// milliseconds for them.

namespace {

void AppendDigits(QByteArray& out, int value, int width)
{
    char digits[4];
    for (int i = width - 1; i >= 0; --i, value /= 10)
        digits[i] = char('0' + value % 10);
    out.append(digits, width);
}

void AppendClock(QByteArray& out, int hour, int minute, int second)
{
    AppendDigits(out, hour, 2);
    out.append(':');
    AppendDigits(out, minute, 2);
    out.append(':');
    AppendDigits(out, second, 2);
}

// "hh:nn:ss" as DurationText writes it: an entry of a day or more (only data from elsewhere holds
// one) keeps all of its hours, which a spreadsheet reads as the same duration.
void AppendDuration(QByteArray& out, qint64 milliseconds)
{
    const qint64 seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    const qint64 hours = seconds / 3600;
    if (hours < 100)
        AppendDigits(out, int(hours), 2);
    else
        out.append(QByteArray::number(hours));
    out.append(':');
    AppendDigits(out, int(seconds / 60 % 60), 2);
    out.append(':');
    AppendDigits(out, int(seconds % 60), 2);
}

// A moment in the export's form. Its date text is kept for the day being written (the rows come
// in start order); its time is written by hand for the clock forms that LongTimeFormat gives, as
// QLocale::toString costs microseconds a call. The locale form is DateTimeToText's, with the
// formats looked up once.
class TimeText {
public:
    TimeText(ExportTimeForm form, const QLocale& locale)
        : m_locale(locale)
        , m_dateFormat(form == ExportTimeForm::Iso ? QStringLiteral("yyyy-MM-dd") : ShortDateFormat(locale))
        , m_timeFormat(form == ExportTimeForm::Iso ? QStringLiteral("HH:mm:ss") : LongTimeFormat(locale))
        , m_clock(ClockOf(m_timeFormat))
        , m_midnightAlone(form == ExportTimeForm::Locale)
        , m_am(locale.amText().toUpper().toLocal8Bit())
        , m_pm(locale.pmText().toUpper().toLocal8Bit())
    { }

    void Append(QByteArray& out, const WallClock& moment)
    {
        if (moment.date != m_day) {
            m_day = moment.date;
            m_dayText = m_locale.toString(m_day, m_dateFormat).toLocal8Bit();
        }
        out.append(m_dayText);
        if (m_midnightAlone && moment.time == QTime(0, 0))
            return;
        out.append(' ');
        AppendTime(out, QTime(moment.time.hour(), moment.time.minute(), moment.time.second()));
    }

private:
    enum class Clock { TwoDigitHours, Hours, HoursThenMarker, MarkerThenHours, Other };

    static Clock ClockOf(const QString& format)
    {
        if (format == QLatin1String("HH:mm:ss"))
            return Clock::TwoDigitHours;
        if (format == QLatin1String("H:mm:ss"))
            return Clock::Hours;
        if (format == QLatin1String("h:mm:ss AP"))
            return Clock::HoursThenMarker;
        if (format == QLatin1String("AP h:mm:ss"))
            return Clock::MarkerThenHours;
        return Clock::Other;
    }

    void AppendTime(QByteArray& out, const QTime& time) const
    {
        const int hour = time.hour(), hour12 = (hour + 11) % 12 + 1;
        const QByteArray& marker = hour < 12 ? m_am : m_pm;
        switch (m_clock) {
        case Clock::TwoDigitHours:
            AppendClock(out, hour, time.minute(), time.second());
            return;
        case Clock::Hours:
            out.append(QByteArray::number(hour));
            break;
        case Clock::HoursThenMarker:
            out.append(QByteArray::number(hour12));
            break;
        case Clock::MarkerThenHours:
            out.append(marker).append(' ').append(QByteArray::number(hour12));
            break;
        case Clock::Other:
            out.append(m_locale.toString(time, m_timeFormat).toLocal8Bit());
            return;
        }
        out.append(':');
        AppendDigits(out, time.minute(), 2);
        out.append(':');
        AppendDigits(out, time.second(), 2);
        if (m_clock == Clock::HoursThenMarker)
            out.append(' ').append(marker);
    }

    QLocale m_locale;
    QString m_dateFormat;
    QString m_timeFormat;
    Clock m_clock;
    bool m_midnightAlone;
    QByteArray m_am;
    QByteArray m_pm;
    QDate m_day;
    QByteArray m_dayText;
};

// Name fields, made once per name. The rows of one task share its name's text, so the text's
// address finds the field; another copy of the same name only makes one more entry.
class NameFields {
public:
    const QByteArray& operator()(const QString& name)
    {
        auto it = m_fields.constFind(name.constData());
        if (it == m_fields.cend())
            it = m_fields.insert(name.constData(), CsvField(FormulaSafe(name)).toLocal8Bit());
        return *it;
    }

private:
    QHash<const QChar*, QByteArray> m_fields;
};

bool StartsLikeFormula(const QString& text)
{
    if (text.isEmpty())
        return false;
    const QChar first = text.front();
    return first == u'=' || first == u'+' || first == u'-' || first == u'@';
}

} // namespace

ExportTimeForm ExportTimeFormFor(const QString& languageCode)
{
    return languageCode == QLatin1String("KOR") ? ExportTimeForm::Iso : ExportTimeForm::Locale;
}

QString CsvField(const QString& text)
{
    return QLatin1Char('"') + QString(text).replace(QLatin1String("\""), QLatin1String("\"\"")) + QLatin1Char('"');
}

QString FormulaSafe(const QString& name)
{
    return StartsLikeFormula(name) ? QLatin1Char('\'') + name : name;
}

QByteArray ExportCsvBytes(
    const QVector<ExportRow>& rows, const QStringList& header, ExportTimeForm form, const QLocale& locale)
{
    TimeText timeText(form, locale);
    NameFields nameField;
    QByteArray text = header.join(QLatin1Char(',')).toLocal8Bit() + "\r\n";
    text.reserve(text.size() + rows.size() * 96);
    for (const ExportRow& row : rows) {
        text.append(nameField(row.taskName)).append(",\"");
        timeText.Append(text, row.start);
        text.append("\",\"");
        timeText.Append(text, row.end);
        text.append("\",\"");
        AppendDuration(text, row.durationMs);
        text.append("\",").append(nameField(row.categoryName)).append(',');
        // Most entries have no note, and the others mostly each their own: nothing to share.
        if (row.note.isEmpty())
            text.append("\"\"");
        else
            text.append(CsvField(FormulaSafe(row.note)).toLocal8Bit());
        text.append("\r\n");
    }
    return text;
}
