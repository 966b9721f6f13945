// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/command/Calendar.h"

#include <string>
#include <string_view>
#include <variant>
#include <vector>

// What the user asked of `velorin`, read from its arguments.
enum class Verb { OpenWindow, Help, Version, Status, Report, Tasks, Start, Stop, Toggle, Import };
enum class OutputForm { Text, Csv, Json };

struct Invocation {
    Verb verb = Verb::OpenWindow;
    OutputForm form = OutputForm::Text;
    std::string format; // status --format; empty for none
    bool hasFormat = false;
    CivilDay from; // report: the span, both days included
    CivilDay to;
    Grouping by = Grouping::None;
    std::string task; // start
    std::string project;
    std::string file; // import: a file or a folder
    bool dryRun = false;
    bool projectFromTag = false;
    std::vector<std::string> windowArguments; // passed on to the window program
};

// Wrong usage: a text of the language file (key, English built-in) with %1, %2 filled in.
struct UsageError {
    std::string_view key;
    std::string_view english;
    std::vector<std::string> values;
};

// `today` gives the meaning of the words today and yesterday and the report's default span.
std::variant<Invocation, UsageError> ParseCommandLine(const std::vector<std::string>& arguments, CivilDay today);

// True when the name holds a line break of any kind (CR, LF, VT, FF, NEL, U+2028, U+2029).
bool HasLineBreak(std::string_view name);
