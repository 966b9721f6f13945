// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/LanguageCode.h"

#include <array>

namespace {

struct LocaleCode {
    QLocale::Language language;
    QLocale::Territory territory; // AnyTerritory: the language's main code
    const char* code;
};

// Specific territories first; the first row that matches wins.
constexpr std::array kCodes = {
    LocaleCode{ QLocale::English, QLocale::UnitedKingdom, "ENG" },
    LocaleCode{ QLocale::English, QLocale::Australia, "ENA" },
    LocaleCode{ QLocale::English, QLocale::Canada, "ENC" },
    LocaleCode{ QLocale::English, QLocale::NewZealand, "ENZ" },
    LocaleCode{ QLocale::English, QLocale::Ireland, "ENI" },
    LocaleCode{ QLocale::English, QLocale::SouthAfrica, "ENS" },
    LocaleCode{ QLocale::English, QLocale::AnyTerritory, "ENU" },
    LocaleCode{ QLocale::Korean, QLocale::AnyTerritory, "KOR" },
    LocaleCode{ QLocale::German, QLocale::Austria, "DEA" },
    LocaleCode{ QLocale::German, QLocale::Switzerland, "DES" },
    LocaleCode{ QLocale::German, QLocale::Luxembourg, "DEL" },
    LocaleCode{ QLocale::German, QLocale::AnyTerritory, "DEU" },
    LocaleCode{ QLocale::French, QLocale::Belgium, "FRB" },
    LocaleCode{ QLocale::French, QLocale::Canada, "FRC" },
    LocaleCode{ QLocale::French, QLocale::Switzerland, "FRS" },
    LocaleCode{ QLocale::French, QLocale::AnyTerritory, "FRA" },
    LocaleCode{ QLocale::Japanese, QLocale::AnyTerritory, "JPN" },
    LocaleCode{ QLocale::Chinese, QLocale::Taiwan, "CHT" },
    LocaleCode{ QLocale::Chinese, QLocale::HongKong, "ZHH" },
    LocaleCode{ QLocale::Chinese, QLocale::AnyTerritory, "CHS" },
    LocaleCode{ QLocale::Spanish, QLocale::Mexico, "ESM" },
    LocaleCode{ QLocale::Spanish, QLocale::AnyTerritory, "ESN" },
    LocaleCode{ QLocale::Italian, QLocale::Switzerland, "ITS" },
    LocaleCode{ QLocale::Italian, QLocale::AnyTerritory, "ITA" },
    LocaleCode{ QLocale::Dutch, QLocale::Belgium, "NLB" },
    LocaleCode{ QLocale::Dutch, QLocale::AnyTerritory, "NLD" },
    LocaleCode{ QLocale::Portuguese, QLocale::Brazil, "PTB" },
    LocaleCode{ QLocale::Portuguese, QLocale::AnyTerritory, "PTG" },
    LocaleCode{ QLocale::Russian, QLocale::AnyTerritory, "RUS" },
    LocaleCode{ QLocale::Swedish, QLocale::AnyTerritory, "SVE" },
    LocaleCode{ QLocale::Polish, QLocale::AnyTerritory, "PLK" },
    LocaleCode{ QLocale::Czech, QLocale::AnyTerritory, "CSY" },
    LocaleCode{ QLocale::Danish, QLocale::AnyTerritory, "DAN" },
    LocaleCode{ QLocale::Finnish, QLocale::AnyTerritory, "FIN" },
    LocaleCode{ QLocale::NorwegianBokmal, QLocale::AnyTerritory, "NOR" },
    LocaleCode{ QLocale::Greek, QLocale::AnyTerritory, "ELL" },
    LocaleCode{ QLocale::Hungarian, QLocale::AnyTerritory, "HUN" },
    LocaleCode{ QLocale::Turkish, QLocale::AnyTerritory, "TRK" },
    LocaleCode{ QLocale::Arabic, QLocale::AnyTerritory, "ARA" },
    LocaleCode{ QLocale::Hebrew, QLocale::AnyTerritory, "HEB" },
    LocaleCode{ QLocale::Thai, QLocale::AnyTerritory, "THA" },
    LocaleCode{ QLocale::Vietnamese, QLocale::AnyTerritory, "VIT" },
    LocaleCode{ QLocale::Indonesian, QLocale::AnyTerritory, "IND" },
    LocaleCode{ QLocale::Ukrainian, QLocale::AnyTerritory, "UKR" },
    LocaleCode{ QLocale::Romanian, QLocale::AnyTerritory, "ROM" },
    LocaleCode{ QLocale::Croatian, QLocale::AnyTerritory, "HRV" },
    LocaleCode{ QLocale::Slovak, QLocale::AnyTerritory, "SKY" },
    LocaleCode{ QLocale::Slovenian, QLocale::AnyTerritory, "SLV" },
    LocaleCode{ QLocale::Bulgarian, QLocale::AnyTerritory, "BGR" },
};

} // namespace

QString LanguageCodeForLocale(const QLocale& locale)
{
    for (const LocaleCode& row : kCodes) {
        if (row.language != locale.language())
            continue;
        if (row.territory == QLocale::AnyTerritory || row.territory == locale.territory())
            return QLatin1String(row.code);
    }
    return QStringLiteral("ENU"); // C/POSIX and languages without a file of their own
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
    for (const auto& [code, encoding] : kEncodings)
        if (languageCode == QLatin1String(code))
            return QLatin1String(encoding);
    return QStringLiteral("windows-1252");
}
