// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/uTranslation.h"

#include "core/settings/IniDocument.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Loads a language file into a table of texts and answers lookups from it, with the built-in
// English file as the fallback. Both sources pass through LanguageSection, so both have
// case-folded keys and real line breaks, and Lookup folds its key to match. Only the constructor
// fills the table.
QHash<QString, QString> LanguageSection(const QString& text)
{
    QHash<QString, QString> texts = IniDocument::FromText(text).SectionValues(QStringLiteral("Language"));
    for (QString& value : texts)
        value.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
    return texts;
}

// The English language file, built into the program; read at the first key that a file lacks.
const QHash<QString, QString>& BuiltInEnglish()
{
    // Built on the first call and kept; if the resource cannot be opened, the empty table stays
    // for the rest of the run.
    static const QHash<QString, QString> texts = [] {
        QFile file(QStringLiteral(":/velorin/LANGUAGE/ENU.txt"));
        return file.open(QIODevice::ReadOnly) ? LanguageSection(QString::fromUtf8(file.readAll()))
                                              : QHash<QString, QString>();
    }();
    return texts;
}

} // namespace

TTranslationList::TTranslationList(const QString& fileName, const QString& fallbackEncoding)
{
    if (!QFileInfo::exists(fileName))
        return;
    const std::optional<QString> text = ReadTextFile(fileName, fallbackEncoding);
    if (!text)
        return;
    m_texts = LanguageSection(*text);
    m_loaded = true;
}

QString TTranslationList::Lookup(const QString& key) const
{
    if (!m_loaded)
        return QString();
    const QString folded = key.toCaseFolded();
    const auto own = m_texts.constFind(folded);
    // A key present with an empty text counts as found, so the English text does not replace it.
    return own != m_texts.cend() ? *own : BuiltInEnglish().value(folded);
}

QString LanguageFileFor(const QString& appPath, const QString& languageCode)
{
    const QString folder = appPath + QStringLiteral("/LANGUAGE/");
    const QString own = folder + languageCode + QStringLiteral(".txt");
    // A file too large to be read counts as missing.
    return QFileInfo::exists(own) && !IsOversizedTextFile(own) ? own : folder + QStringLiteral("ENU.txt");
}
