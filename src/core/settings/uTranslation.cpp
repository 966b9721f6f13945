#include "core/settings/uTranslation.h"

#include <QFileInfo>

TTranslationList::TTranslationList(const QString& fileName, const QString& fallbackEncoding)
{
    if (!QFileInfo::exists(fileName))
        return;
    const std::optional<QString> text = ReadTextFile(fileName, fallbackEncoding);
    if (!text)
        return;
    m_contents = IniDocument::FromText(*text);
    m_loaded = true;
}

QString TTranslationList::Lookup(const QString& key) const
{
    if (!m_loaded)
        return {};
    QString value = m_contents.Value(QStringLiteral("Language"), key).value_or(QString());
    value.replace(QLatin1String("\\r\\n"), QLatin1String("\r\n"));
    return value;
}

QString LanguageFileFor(const QString& appPath, const QString& languageCode)
{
    const QString folder = appPath + QStringLiteral("/LANGUAGE/");
    const QString own = folder + languageCode + QStringLiteral(".txt");
    // A file too large to be read counts as missing.
    return QFileInfo::exists(own) && !IsOversizedTextFile(own) ? own : folder + QStringLiteral("ENU.txt");
}
