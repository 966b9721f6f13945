// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>
#include <QStringList>

#include <optional>

// An INI text held as its lines, read and changed the way the Windows profile functions do:
// section names and keys match without regard to case, the first match wins, blanks around the
// key and the value are dropped, lines starting with ';' are comments. Changing a value keeps
// every other line as it was. Backslashes, commas and quotes are plain characters.
class IniDocument {
public:
    static IniDocument FromText(const QString& text);

    std::optional<QString> Value(const QString& section, const QString& key) const;
    // Every value of the section, by its key case-folded (QString::toCaseFolded): what Value gives.
    QHash<QString, QString> SectionValues(const QString& section) const;
    void SetValue(const QString& section, const QString& key, const QString& value);
    QString ToText() const;

private:
    // Index of the section's header line, or -1.
    int FindSection(const QString& section) const;
    // Index of the key's line inside the section that starts after sectionLine, or -1.
    int FindKey(int sectionLine, const QString& key) const;
    // Index of the first line after the section's last non-blank line.
    int SectionEnd(int sectionLine) const;

    QStringList m_lines;
    QString m_lineEnd = QStringLiteral("\n");
};

// Settings and language files are small; a larger one is not read at all, as if it were missing,
// so that a runaway file costs neither memory nor start-up time.
constexpr qint64 MaxTextFileBytes = 1024 * 1024;

// True when the file exists and is larger than MaxTextFileBytes.
bool IsOversizedTextFile(const QString& fileName);

// True when the file starts with a UTF-16 byte-order mark.
bool IsUtf16TextFile(const QString& fileName);

// Reads a whole file as text: UTF-16 after its byte-order mark (either byte order), UTF-8 (a
// byte-order mark is dropped), or the given 8-bit encoding (a name such as "windows-1252"; Latin-1
// when it is unknown) when the bytes are not valid UTF-8. Returns nothing when the file cannot be
// read or is larger than MaxTextFileBytes.
std::optional<QString> ReadTextFile(const QString& fileName, const QString& fallbackEncoding);
