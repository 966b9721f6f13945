// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <unordered_map>

// The texts of the language file that the window reads (LANGUAGE/<code>.txt beside the program,
// chosen by the locale): its [Language] section, keys without regard to case, "\r\n" a line break.
// A missing file or key gives the English text built into the caller.
class CommandTexts {
public:
    CommandTexts() = default;
    // The file of the environment's locale, else ENU.txt, in programFolder/LANGUAGE; read at the
    // first text asked for, so that `status --json` reads no language file.
    static CommandTexts ForLocale(const std::string& programFolder);
    // One file; a missing or unreadable one leaves every text English.
    static CommandTexts FromFile(const std::string& path);

    std::string Get(std::string_view key, std::string_view english) const;

private:
    void Read(const std::string& path) const;

    mutable std::unordered_map<std::string, std::string> m_texts;
    mutable std::string m_programFolder; // set until the file has been read
};

// The language code of the locale the environment names (LC_ALL, else LC_MESSAGES, else LANG).
std::string LocaleLanguageCode();

// The text with %1, %2, ... replaced by the values, in one pass (a value's own "%1" stays).
std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values);
