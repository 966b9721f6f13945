// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/CsvExportReader.h"

#include "core/formats/DateTimeText.h"
#include "core/import/ImportFile.h"

#include <QDir>
#include <QRegularExpression>
#include <QStringList>

namespace {

// Positions of the fields in a row, used as indexes into the split line. NoteColumn is 5 and so
// exists only in rows of six fields: compare it with the column count before indexing.
enum Column { TaskColumn, StartColumn, EndColumn, DurationColumn, ProjectColumn, NoteColumn };

// The fields of one line; quoted fields may hold commas and doubled quotes. False when a quote
// is not closed.
bool SplitFields(const QString& line, QStringList& fields)
{
    fields.clear();
    QString field;
    // wasQuoted stays set until the next comma, so a quote that follows a closed empty field ("")
    // is taken as plain text and does not open the field again.
    bool quoted = false, wasQuoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        const QChar c = line[i];
        // Inside quotes a comma is text and a doubled quote stands for one: "a ""b"", c",x gives
        // the two fields a "b", c and x.
        if (quoted) {
            if (c != u'"')
                field += c;
            else if (i + 1 < line.size() && line[i + 1] == u'"')
                field += line[++i];
            else
                quoted = false;
        } else if (c == u'"' && field.isEmpty() && !wasQuoted) {
            quoted = wasQuoted = true;
        } else if (c == u',') {
            fields << field;
            field.clear();
            wasQuoted = false;
        } else {
            field += c;
        }
    }
    // No comma follows the last field, so it is added here; an empty line therefore gives one
    // empty field, not none.
    fields << field;
    return !quoted;
}

// The export puts an apostrophe before a name that a spreadsheet would take for a formula.
QString WithoutFormulaGuard(const QString& text)
{
    // The apostrophe goes only when one of the four formula characters follows it: '-review
    // becomes -review, while 'tis and a lone apostrophe stay as they are.
    if (text.size() > 1 && text[0] == u'\'' && QStringView(u"=+-@").contains(text[1]))
        return text.mid(1);
    return text;
}

bool IsDuration(const QString& text)
{
    // Hours may have any number of digits, minutes and seconds need exactly two: 126:05:09 fits,
    // 1:5:09 does not.
    static const QRegularExpression duration(QStringLiteral("^\\d+:\\d{2}:\\d{2}$"));
    return duration.match(text).hasMatch();
}

// Reads the times in the form the file's first readable line showed, trying the others until one
// fits.
class TimeReader {
public:
    explicit TimeReader(const QLocale& systemLocale)
    {
        // The order of this list is the order of trying, so the system's locale comes before the
        // fixed ones.
        m_locales << systemLocale;
        for (const char* name : { "en_US", "en_GB", "ko_KR", "de_DE", "fr_FR" })
            m_locales << QLocale(QLatin1String(name));
    }

    bool Read(const QString& startText, const QString& endText, QDateTime& start, QDateTime& end)
    {
        // The ISO form is tried first for each line, whatever locale fitted before.
        if (ReadIn(-1, startText, endText, start, end))
            return true;
        for (int i = 0; i < m_locales.size(); ++i)
            if (ReadIn(i, startText, endText, start, end)) {
                // The locale that fitted moves to the front, so the next line tries it before the
                // others; the rest keep their order. With the third entry fitting, the old first
                // and second become second and third.
                m_locales.move(i, 0);
                return true;
            }
        return false;
    }

private:
    // locale -1: the ISO form.
    bool ReadIn(int locale, const QString& startText, const QString& endText, QDateTime& start, QDateTime& end) const
    {
        // Start and end must both read in the same form. Both are overwritten on each attempt, so
        // after a failed Read they hold the last attempt's results and are not to be used.
        start = Moment(locale, startText);
        end = Moment(locale, endText);
        return start.isValid() && end.isValid();
    }

    QDateTime Moment(int locale, const QString& text) const
    {
        if (locale < 0)
            return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        return TextToDateTime(text, m_locales[locale]);
    }

    QList<QLocale> m_locales;
};

QStringList Lines(const QByteArray& bytes)
{
    QString text = QString::fromUtf8(bytes);
    // A byte-order mark must not stay in the first header text, which LooksLikeCsvExport compares
    // with exact names.
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    // Splitting yields at least one element even for empty text, so callers may use lines[0]
    // unchecked. Text that ends in a line break yields an empty last element.
    QStringList lines = text.split(u'\n');
    for (QString& line : lines)
        if (line.endsWith(u'\r'))
            line.chop(1);
    return lines;
}

// The export leaves its header unquoted and quotes its rows, so a first line that begins with a
// quote is a row and not a header.
bool IsHeader(const QStringList& fields, const QString& line)
{
    return (fields.size() == 5 || fields.size() == 6) && !line.startsWith(u'"');
}

} // namespace

ImportSource ReadCsvExport(const QString& path, const QLocale& systemLocale)
{
    ImportSource source;
    source.file = path;
    const QStringList lines = Lines(ReadWholeFile(path));
    QStringList fields;
    if (!SplitFields(lines[0], fields) || !IsHeader(fields, lines[0]))
        throw ImportError(ImportError::Kind::OtherKind,
            { "MSG_IMPORT_WHY_NO_CSV_HEADER", "%1 does not start with the header of a CSV export.",
                { QDir::toNativeSeparators(path) } });
    // The header decides between five and six fields, and each row must have as many.
    const qsizetype columns = fields.size();
    TimeReader times(systemLocale);
    for (qsizetype i = 1; i < lines.size(); ++i) {
        const int line = int(i + 1);
        if (lines[i].trimmed().isEmpty())
            continue;
        if (!SplitFields(lines[i], fields) || fields.size() != columns) {
            source.unreadable.append(
                { line, { "MSG_IMPORT_WHY_FIELDS", "not %1 fields", { QString::number(columns) } } });
            continue;
        }
        ImportRecord record{ WithoutFormulaGuard(fields[ProjectColumn]), WithoutFormulaGuard(fields[TaskColumn]),
            QDateTime(), QDateTime(), line,
            columns > NoteColumn ? WithoutFormulaGuard(fields[NoteColumn]) : QString() };
        // Read fills the record's two times in place; the record is kept only when both are valid.
        if (!times.Read(fields[StartColumn], fields[EndColumn], record.start, record.end))
            source.unreadable.append({ line,
                { "MSG_IMPORT_WHY_NOT_TIMES", "not a time: %1 - %2", { fields[StartColumn], fields[EndColumn] } } });
        else
            source.records.append(record);
    }
    return source;
}

bool LooksLikeCsvExport(const QByteArray& head)
{
    const QStringList lines = Lines(head);
    QStringList header, first;
    if (!SplitFields(lines[0], header) || !IsHeader(header, lines[0]))
        return false;
    // Without a row there is no duration to check, so only the first header text can tell: it must
    // be one of the two known names.
    if (lines.size() < 2 || lines[1].trimmed().isEmpty())
        return header[0] == QLatin1String("Task Name") || header[0] == QStringLiteral("작업 이름");
    return lines[1].startsWith(u'"') && SplitFields(lines[1], first) && first.size() == header.size()
        && IsDuration(first[DurationColumn]);
}
