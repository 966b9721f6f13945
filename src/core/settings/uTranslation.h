// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>
#include <QString>

// The language table: one language file held in memory. Windows put its texts on their controls
// only when it is Loaded(); otherwise they keep their built-in English texts.
class TTranslationList {
public:
    TTranslationList() = default; // not loaded
    // Reads the file; a missing or unreadable file leaves the table not loaded. Bytes that are not
    // valid UTF-8 are read in the given 8-bit encoding.
    TTranslationList(const QString& fileName, const QString& fallbackEncoding);

    bool Loaded() const { return m_loaded; }

    // The key's text in section "Language", every literal "\r\n" turned into a line break. A key
    // that a loaded file lacks (a file of an older version, say) gives the program's own English
    // text for it, so that no control is left blank; empty when not loaded, or for a key that the
    // English texts lack too.
    QString Lookup(const QString& key) const;

private:
    // Filled once: panels look texts up for every row they fill.
    QHash<QString, QString> m_texts;
    bool m_loaded = false;
};

// AppPath/LANGUAGE/<code>.txt when that file exists and is not too large to read (see
// MaxTextFileBytes), otherwise AppPath/LANGUAGE/ENU.txt.
QString LanguageFileFor(const QString& appPath, const QString& languageCode);
