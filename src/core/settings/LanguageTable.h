// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// Plain C++ on purpose: the command line, which links no Qt, chooses its language file by the same
// table as the window.

#include <string_view>

// The three-letter language abbreviation that Windows gives a locale ("ENU", "ENG", "KOR", ...),
// by the locale's ISO 639 language and ISO 3166 territory codes. An empty territory matches any.
struct LanguageTableRow {
    std::string_view language;
    std::string_view territory;
    std::string_view code;
};

// Specific territories first; the first row that matches wins.
inline constexpr LanguageTableRow kLanguageTable[] = {
    { "en", "GB", "ENG" },
    { "en", "AU", "ENA" },
    { "en", "CA", "ENC" },
    { "en", "NZ", "ENZ" },
    { "en", "IE", "ENI" },
    { "en", "ZA", "ENS" },
    { "en", "", "ENU" },
    { "ko", "", "KOR" },
    { "de", "AT", "DEA" },
    { "de", "CH", "DES" },
    { "de", "LU", "DEL" },
    { "de", "", "DEU" },
    { "fr", "BE", "FRB" },
    { "fr", "CA", "FRC" },
    { "fr", "CH", "FRS" },
    { "fr", "", "FRA" },
    { "ja", "", "JPN" },
    { "zh", "TW", "CHT" },
    { "zh", "HK", "ZHH" },
    { "zh", "", "CHS" },
    { "es", "MX", "ESM" },
    { "es", "", "ESN" },
    { "it", "CH", "ITS" },
    { "it", "", "ITA" },
    { "nl", "BE", "NLB" },
    { "nl", "", "NLD" },
    { "pt", "BR", "PTB" },
    { "pt", "", "PTG" },
    { "ru", "", "RUS" },
    { "sv", "", "SVE" },
    { "pl", "", "PLK" },
    { "cs", "", "CSY" },
    { "da", "", "DAN" },
    { "fi", "", "FIN" },
    { "nb", "", "NOR" },
    { "no", "", "NOR" }, // the POSIX name of Norwegian Bokmal
    { "el", "", "ELL" },
    { "hu", "", "HUN" },
    { "tr", "", "TRK" },
    { "ar", "", "ARA" },
    { "he", "", "HEB" },
    { "th", "", "THA" },
    { "vi", "", "VIT" },
    { "id", "", "IND" },
    { "uk", "", "UKR" },
    { "ro", "", "ROM" },
    { "hr", "", "HRV" },
    { "sk", "", "SKY" },
    { "sl", "", "SLV" },
    { "bg", "", "BGR" },
};

// "ENU" for the C/POSIX locale and for languages without a file of their own.
inline constexpr std::string_view kDefaultLanguageCode = "ENU";

constexpr std::string_view LanguageCodeFor(std::string_view language, std::string_view territory)
{
    for (const LanguageTableRow& row : kLanguageTable)
        if (row.language == language && (row.territory.empty() || row.territory == territory))
            return row.code;
    return kDefaultLanguageCode;
}
