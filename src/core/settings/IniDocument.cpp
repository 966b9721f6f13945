// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/IniDocument.h"

#include <QFile>
#include <QFileInfo>
#include <QStringDecoder>

namespace {

// Keeps an INI text as a list of lines and edits single lines, so that comments, blank lines and
// order survive from FromText to ToText. Value and SetValue both go through FindSection and
// FindKey, which ignore case and take the first match, so a value that is set is the one read
// back. The functions at the end read text files up to a size limit and work out their encoding.
bool IsSectionHeader(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char('[')) && trimmed.endsWith(QLatin1Char(']'));
}

QString SectionName(const QString& trimmed)
{
    return trimmed.mid(1, trimmed.size() - 2).trimmed();
}

bool IsComment(const QString& trimmed)
{
    return trimmed.startsWith(QLatin1Char(';'));
}

} // namespace

IniDocument IniDocument::FromText(const QString& text)
{
    IniDocument doc;
    // One CRLF anywhere makes ToText write CRLF throughout.
    if (text.contains(QLatin1String("\r\n")))
        doc.m_lineEnd = QStringLiteral("\r\n");
    QString normalised = text;
    normalised.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    doc.m_lines = normalised.split(QLatin1Char('\n'));
    // A final line end leaves an empty last piece: "a=1\n" splits into "a=1" and "". Only that
    // piece is dropped, and ToText puts the line end back.
    if (!doc.m_lines.isEmpty() && doc.m_lines.last().isEmpty())
        doc.m_lines.removeLast();
    return doc;
}

int IniDocument::FindSection(const QString& section) const
{
    for (int i = 0; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines[i].trimmed();
        if (IsSectionHeader(trimmed) && SectionName(trimmed).compare(section, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// Searches from below the header to the next header. A line without "=" or with nothing before it,
// such as "=x", is no key.
int IniDocument::FindKey(int sectionLine, const QString& key) const
{
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines[i].trimmed();
        if (IsSectionHeader(trimmed))
            break;
        if (IsComment(trimmed))
            continue;
        const int eq = trimmed.indexOf(QLatin1Char('='));
        if (eq > 0 && trimmed.left(eq).trimmed().compare(key, Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

// The index after the section's last line that is not blank, so that a new key lands before the
// blank lines ahead of the next section. For "[A]", "x=1", "", "[B]" and sectionLine 0 it is 2,
// right after "x=1"; for an empty section it is the line after the header.
int IniDocument::SectionEnd(int sectionLine) const
{
    int end = sectionLine + 1;
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines[i].trimmed();
        if (IsSectionHeader(trimmed))
            break;
        if (!trimmed.isEmpty())
            end = i + 1;
    }
    return end;
}

std::optional<QString> IniDocument::Value(const QString& section, const QString& key) const
{
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return std::nullopt;
    const int keyLine = FindKey(sectionLine, key);
    if (keyLine < 0)
        return std::nullopt;
    const QString trimmed = m_lines[keyLine].trimmed();
    // Only the first "=" divides, so "k=a=b" gives "a=b".
    return trimmed.mid(trimmed.indexOf(QLatin1Char('=')) + 1).trimmed();
}

// The keys are case-folded, so a caller must look them up in that form. Like Value, it reads only
// the first section of this name.
QHash<QString, QString> IniDocument::SectionValues(const QString& section) const
{
    QHash<QString, QString> values;
    const int sectionLine = FindSection(section);
    if (sectionLine < 0)
        return values;
    for (int i = sectionLine + 1; i < m_lines.size(); ++i) {
        const QString trimmed = m_lines[i].trimmed();
        if (IsSectionHeader(trimmed))
            break;
        const int eq = trimmed.indexOf(QLatin1Char('='));
        if (IsComment(trimmed) || eq <= 0)
            continue;
        const QString key = trimmed.left(eq).trimmed().toCaseFolded();
        if (!values.contains(key)) // the first of two equal keys wins
            values.insert(key, trimmed.mid(eq + 1).trimmed());
    }
    return values;
}

void IniDocument::SetValue(const QString& section, const QString& key, const QString& value)
{
    const QString line = key + QLatin1Char('=') + value;
    int sectionLine = FindSection(section);
    if (sectionLine < 0) {
        // A blank line sets the new section off, unless the text is empty or already ends in one.
        if (!m_lines.isEmpty() && !m_lines.last().trimmed().isEmpty())
            m_lines << QString();
        m_lines << QLatin1Char('[') + section + QLatin1Char(']') << line;
        return;
    }
    const int keyLine = FindKey(sectionLine, key);
    // The line is replaced whole, so its indentation and the old spelling of the key go.
    if (keyLine >= 0)
        m_lines[keyLine] = line;
    else
        m_lines.insert(SectionEnd(sectionLine), line);
}

QString IniDocument::ToText() const
{
    QString text = m_lines.join(m_lineEnd);
    if (!m_lines.isEmpty())
        text += m_lineEnd;
    return text;
}

// A file of exactly the limit is not oversized, in step with ReadTextFile; a missing file or a
// folder gives false.
bool IsOversizedTextFile(const QString& fileName)
{
    const QFileInfo info(fileName);
    return info.isFile() && info.size() > MaxTextFileBytes;
}

bool IsUtf16TextFile(const QString& fileName)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray start = file.read(2);
    return start == "\xFF\xFE" || start == "\xFE\xFF";
}

std::optional<QString> ReadTextFile(const QString& fileName, const QString& fallbackEncoding)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    // Read at most one byte past the limit: the size on disk may change, and a pipe has none.
    QByteArray bytes = file.read(MaxTextFileBytes + 1);
    if (file.error() != QFileDevice::NoError || bytes.size() > MaxTextFileBytes)
        return std::nullopt;
    if (bytes.startsWith("\xFF\xFE") || bytes.startsWith("\xFE\xFF")) {
        // The mark has told the byte order and is cut off, so that it does not become part of the
        // text.
        QStringDecoder utf16(bytes.startsWith("\xFF\xFE") ? QStringDecoder::Utf16LE : QStringDecoder::Utf16BE);
        return QString(utf16(bytes.mid(2)));
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);

    // UTF-8 comes first because it can be checked: 0xE4 followed by an ASCII letter is an error,
    // and the bytes then go to the fallback encoding. Stateless makes a sequence cut off at the
    // end an error too, instead of being kept for a next call.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // An unknown encoding name gives an invalid decoder. Latin-1 then serves as the last resort,
    // since it has a character for every byte.
    QStringDecoder local(fallbackEncoding.toLatin1().constData());
    if (!local.isValid())
        return QString::fromLatin1(bytes);
    return QString(local(bytes));
}
