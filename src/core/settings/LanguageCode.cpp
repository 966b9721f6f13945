// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/LanguageCode.h"

#include "core/settings/LanguageTable.h"

#include <array>

// Turns a locale into a three-letter language code, and that code into the 8-bit encoding for text
// in its language. The locale is first reduced to its language and territory codes, which the
// shared table then resolves: Austrian German gives "de" and "AT", hence "DEA".
QString LanguageCodeForLocale(const QLocale& locale)
{
    if (locale.language() == QLocale::C)
        return QString::fromLatin1(kDefaultLanguageCode.data(), qsizetype(kDefaultLanguageCode.size()));
    const QByteArray language = QLocale::languageToCode(locale.language()).toLatin1();
    const QByteArray territory = QLocale::territoryToCode(locale.territory()).toLatin1();
    // The two views point into the byte arrays above, which must live until the call returns; the
    // code itself points at a literal.
    const std::string_view code = LanguageCodeFor({ language.constData(), std::size_t(language.size()) },
        { territory.constData(), std::size_t(territory.size()) });
    return QString::fromLatin1(code.data(), qsizetype(code.size()));
}

QString SystemLanguageCode()
{
    return LanguageCodeForLocale(QLocale::system());
}

QString AnsiEncodingForLanguageCode(const QString& languageCode)
{
    static const std::array<std::pair<const char*, const char*>, 10> kEncodings = { {
        { "KOR", "CP949" },
        { "JPN", "Shift_JIS" },
        { "CHS", "GBK" },
        { "CHT", "Big5" },
        { "ZHH", "Big5" },
        { "RUS", "windows-1251" },
        { "UKR", "windows-1251" },
        { "BGR", "windows-1251" },
        { "ELL", "windows-1253" },
        { "TRK", "windows-1254" },
    } };
    // The comparison is exact, so a code without a row, such as "DEU", falls through to
    // windows-1252.
    for (const auto& [code, encoding] : kEncodings)
        if (languageCode == QLatin1String(code))
            return QLatin1String(encoding);
    return QStringLiteral("windows-1252");
}
