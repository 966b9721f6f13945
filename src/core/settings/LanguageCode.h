// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLocale>
#include <QString>

// The three-letter language abbreviation that Windows gives a locale ("ENU", "ENG", "KOR", "DEU",
// ...). It chooses the language file, the help and web addresses and the export's date format.
QString LanguageCodeForLocale(const QLocale& locale);

// The abbreviation of the system locale; the C/POSIX locale gives "ENU".
QString SystemLanguageCode();

// The 8-bit encoding that Windows uses for text in that language (its ANSI code page).
QString AnsiEncodingForLanguageCode(const QString& languageCode);
