// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/uTranslation.h"

#include "core/settings/IniDocument.h"

#include <QFileInfo>

TTranslationList::TTranslationList(const QString& fileName, const QString& fallbackEncoding)
{
    if (!QFileInfo::exists(fileName))
        return;
    const std::optional<QString> text = ReadTextFile(fileName, fallbackEncoding);
    if (!text)
        return;
    m_texts = IniDocument::FromText(*text).SectionValues(QStringLiteral("Language"));
    for (QString& value : m_texts)
        value.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
    m_loaded = true;
}

QString TTranslationList::Lookup(const QString& key) const
{
    return m_texts.value(key.toCaseFolded());
}

QString LanguageFileFor(const QString& appPath, const QString& languageCode)
{
    const QString folder = appPath + QStringLiteral("/LANGUAGE/");
    const QString own = folder + languageCode + QStringLiteral(".txt");
    // A file too large to be read counts as missing.
    return QFileInfo::exists(own) && !IsOversizedTextFile(own) ? own : folder + QStringLiteral("ENU.txt");
}
