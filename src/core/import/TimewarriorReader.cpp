// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/TimewarriorReader.h"

#include "core/import/ImportFile.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>
#include <QTimeZone>

#include <algorithm>

namespace {

const QString kProject = QStringLiteral("Timewarrior");

const QRegularExpression& MonthlyFileName()
{
    static const QRegularExpression name(QStringLiteral("^\\d{4}-\\d{2}\\.data$"));
    return name;
}

const QRegularExpression& IntervalLine()
{
    static const QRegularExpression line(QStringLiteral("^inc (\\d{8}T\\d{6}Z)(?: - (\\d{8}T\\d{6}Z))?(?: # (.*))?$"));
    return line;
}

QDateTime UtcTime(const QString& text)
{
    const QDate date = QDate::fromString(text.left(8), QStringLiteral("yyyyMMdd"));
    const QTime time = QTime::fromString(text.mid(9, 6), QStringLiteral("HHmmss"));
    return date.isValid() && time.isValid() ? QDateTime(date, time, QTimeZone::utc()) : QDateTime();
}

// The words after " # ": tags, bare or in double quotes with backslash escapes, then after a
// lone "#" the annotation.
struct Words {
    QStringList tags;
    bool annotated = false;
    bool ok = true;
};

Words SplitWords(const QString& text)
{
    Words words;
    qsizetype i = 0;
    while (i < text.size()) {
        if (text[i] == u' ') {
            ++i;
            continue;
        }
        QString word;
        const bool quoted = text[i] == u'"';
        if (quoted) {
            for (++i; i < text.size() && text[i] != u'"'; ++i)
                word += text[i] == u'\\' && i + 1 < text.size() ? text[++i] : text[i];
            if (i >= text.size())
                return { {}, false, false };
            ++i;
        } else {
            for (; i < text.size() && text[i] != u' '; ++i)
                word += text[i];
            if (word == QLatin1String("#")) {
                words.annotated = true;
                return words;
            }
        }
        words.tags << word;
    }
    return words;
}

class Reader {
public:
    Reader(ImportSource& source, const TimewarriorOptions& options)
        : m_source(source)
        , m_options(options)
    { }

    // Where the lines come from, named in their messages when a folder has several files.
    void SetFileName(const QString& name) { m_fileName = name; }

    void ReadLine(const QString& text, int line)
    {
        if (text.trimmed().isEmpty())
            return;
        const QRegularExpressionMatch match = IntervalLine().match(text);
        if (!match.hasMatch())
            return Unreadable(line, { "MSG_IMPORT_WHY_NOT_INTERVAL", "not an interval" });
        ImportRecord record{ QString(), QString(), UtcTime(match.captured(1)), QDateTime(), line };
        const bool open = !match.hasCaptured(2);
        if (!open)
            record.end = UtcTime(match.captured(2));
        if (!record.start.isValid() || (!open && !record.end.isValid()))
            return Unreadable(line,
                { "MSG_IMPORT_WHY_NOT_TIMES", "not a time: %1 - %2",
                    { match.captured(1), open ? QStringLiteral("...") : match.captured(2) } });
        const Words words = SplitWords(match.captured(3));
        if (!words.ok)
            return Unreadable(line, { "MSG_IMPORT_WHY_QUOTE", "a quote is not closed" });
        const int used = m_options.projectFromTag ? 2 : 1;
        // An open interval is left out as open, whatever its tags.
        if (words.tags.size() < used && !open)
            return Unreadable(line, { "MSG_IMPORT_WHY_FEW_TAGS", "too few tags" });
        record.project = m_options.projectFromTag ? words.tags.value(0) : kProject;
        record.task = words.tags.value(used - 1);
        m_source.droppedTags += std::max(int(words.tags.size()) - used, 0);
        m_source.droppedDescriptions += words.annotated ? 1 : 0;
        record.file = m_fileName;
        m_source.records.append(record);
    }

private:
    void Unreadable(int line, ImportText reason)
    {
        m_source.unreadable.append({ line, std::move(reason), m_fileName });
    }

    QString m_fileName;

    ImportSource& m_source;
    const TimewarriorOptions& m_options;
};

QStringList MonthlyFiles(const QString& folder)
{
    QDir dir(folder);
    if (dir.exists(QStringLiteral("data")) && !dir.exists(QStringLiteral("tags.data")))
        dir.cd(QStringLiteral("data"));
    QStringList files;
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name))
        if (MonthlyFileName().match(name).hasMatch())
            files << dir.filePath(name);
    return files;
}

} // namespace

ImportSource ReadTimewarrior(const QString& path, const TimewarriorOptions& options)
{
    ImportSource source;
    source.file = path;
    const QStringList files = QFileInfo(path).isDir() ? MonthlyFiles(path) : QStringList{ path };
    if (files.isEmpty())
        throw ImportError(ImportError::Kind::Empty,
            { "MSG_IMPORT_WHY_NO_MONTHS", "%1 holds no Timewarrior data (no monthly .data files).",
                { QDir::toNativeSeparators(path) } });
    Reader reader(source, options);
    for (const QString& file : files) {
        if (files.size() > 1)
            reader.SetFileName(QFileInfo(file).fileName());
        QByteArray bytes;
        try {
            bytes = ReadWholeFile(file);
        } catch (const ImportError& error) {
            // A month whose intervals were all deleted leaves an empty file in the folder.
            if (error.ErrorKind() != ImportError::Kind::Empty || files.size() == 1)
                throw;
        }
        const QStringList lines = QString::fromUtf8(bytes).split(u'\n');
        for (qsizetype i = 0; i < lines.size(); ++i)
            reader.ReadLine(lines[i].endsWith(u'\r') ? lines[i].chopped(1) : lines[i], int(i + 1));
    }
    return source;
}

bool LooksLikeTimewarrior(const QByteArray& head)
{
    for (const QByteArray& line : head.split('\n')) {
        if (line.trimmed().isEmpty())
            continue;
        return IntervalLine().match(QString::fromUtf8(line.trimmed())).hasMatch();
    }
    return false;
}
