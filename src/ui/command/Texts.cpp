// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/Texts.h"

#include "core/settings/LanguageTable.h"

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <utility>
#include <vector>

#include <sys/stat.h>

namespace {

// The window ignores larger language files too.
constexpr off_t kMaxLanguageFileBytes = 1024 * 1024;

// Lowers A to Z only, whatever the C locale. Read folds keys when storing and Get when looking up;
// both must fold alike or no text is found.
std::string Folded(std::string_view key)
{
    std::string folded(key);
    for (char& c : folded)
        if (c >= 'A' && c <= 'Z')
            c = char(c - 'A' + 'a');
    return folded;
}

std::string_view Trimmed(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    // A character to keep exists at this point, so the search from the end cannot fail.
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// An entry takes one line of the file, so its line breaks are written as the four characters \r\n,
// each group becoming one '\n'. A lone \n stays as it is.
std::string WithLineBreaks(std::string_view value)
{
    std::string text;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value.substr(i, 4) == "\\r\\n") {
            text += '\n';
            i += 3;
        } else {
            text += value[i];
        }
    }
    return text;
}

bool FileFits(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) && info.st_size <= kMaxLanguageFileBytes;
}

} // namespace

// Only remembers the folder; the first Get reads the file, so a command that needs no text reads
// none.
CommandTexts CommandTexts::ForLocale(const std::string& programFolder)
{
    CommandTexts texts;
    texts.m_programFolder = programFolder;
    return texts;
}

CommandTexts CommandTexts::FromFile(const std::string& path)
{
    CommandTexts texts;
    texts.Read(path);
    return texts;
}

// Adds to m_texts, a later duplicate key replacing the earlier one. An unsuitable file leaves the
// map as it was, and Get then returns the English text.
void CommandTexts::Read(const std::string& path) const
{
    if (!FileFits(path))
        return;
    std::ifstream file(path, std::ios::binary);
    const std::string content{ std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>() };
    std::string_view rest = content;
    // A byte order mark left in place would keep a [language] header on the first line from being
    // recognised.
    if (rest.starts_with("\xEF\xBB\xBF"))
        rest.remove_prefix(3);
    bool inLanguage = false;
    while (!rest.empty()) {
        const std::size_t end = rest.find('\n');
        const std::string_view line = Trimmed(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        if (line.empty() || line.front() == ';' || line.front() == '#')
            continue;
        if (line.front() == '[') {
            inLanguage = Folded(line) == "[language]";
            continue;
        }
        const std::size_t equals = line.find('=');
        // Splits at the first '=', so "Key = a=b" stores "a=b" under "key".
        if (inLanguage && equals != std::string_view::npos && equals > 0)
            m_texts[Folded(Trimmed(line.substr(0, equals)))] = WithLineBreaks(Trimmed(line.substr(equals + 1)));
    }
}

std::string CommandTexts::Get(std::string_view key, std::string_view english) const
{
    if (!m_programFolder.empty()) {
        // Emptying the folder makes this the only attempt, even if no file is found. It also
        // changes the object inside a const method, so threads must not share the first call.
        const std::string folder = std::exchange(m_programFolder, std::string()) + "/LANGUAGE/";
        const std::string own = folder + LocaleLanguageCode() + ".txt";
        // ENU.txt replaces a missing file as a whole; it does not fill gaps in the locale's own
        // one.
        Read(FileFits(own) ? own : folder + "ENU.txt");
    }
    const auto found = m_texts.find(Folded(key));
    // An entry with an empty value counts as missing.
    return found != m_texts.end() && !found->second.empty() ? found->second : std::string(english);
}

std::string LocaleLanguageCode()
{
    // The first variable that is set and not empty wins; with none, language and territory stay
    // empty.
    std::string_view locale;
    for (const char* name : { "LC_ALL", "LC_MESSAGES", "LANG" }) {
        const char* value = std::getenv(name);
        if (value && *value) {
            locale = value;
            break;
        }
    }
    // language[_TERRITORY][.codeset][@modifier]
    const std::string_view name = locale.substr(0, locale.find_first_of(".@"));
    const std::size_t underscore = name.find('_');
    const std::string_view language = name.substr(0, underscore);
    const std::string_view territory
        = underscore == std::string_view::npos ? std::string_view() : name.substr(underscore + 1);
    return std::string(LanguageCodeFor(language, territory));
}

std::string FillIn(std::string_view text, std::initializer_list<std::string_view> values)
{
    const std::vector<std::string_view> list(values);
    std::string filled;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char next = i + 1 < text.size() ? text[i + 1] : '\0';
        // A number without a value stays in the text: with two values "%3" is printed as it is.
        // Inserted values are not searched again, so a "%2" in a task's name is kept.
        if (text[i] == '%' && next >= '1' && next <= '9' && std::size_t(next - '1') < list.size()) {
            filled += list[std::size_t(next - '1')];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}
