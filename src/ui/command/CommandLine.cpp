// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/CommandLine.h"

#include <optional>
#include <utility>

namespace {

using Result = std::variant<Invocation, UsageError>;

Invocation Of(Verb verb)
{
    Invocation invocation;
    invocation.verb = verb;
    return invocation;
}

Invocation WindowInvocation(const std::vector<std::string>& arguments)
{
    Invocation invocation;
    // The arguments go on whole, the first one included, and the verb keeps its default.
    invocation.windowArguments = arguments;
    return invocation;
}

UsageError UnknownOption(std::string_view option, std::string_view command)
{
    // A message key, the English text and the values for %1, %2 in that order; a changed text must
    // keep the numbering.
    return { "MSG_CLI_UNKNOWN_OPTION", "unknown option '%1' for '%2'", { std::string(option), std::string(command) } };
}

UsageError Unexpected(std::string_view argument)
{
    return { "MSG_CLI_UNEXPECTED_ARGUMENT", "unexpected argument '%1'", { std::string(argument) } };
}

// Walks a command's arguments: options with their values (also as --option=value) and plain words.
class ArgumentReader {
public:
    // Keeps a reference, so the list must outlive the reader. The parse functions take the reader
    // by value and each moves its own copy forward.
    ArgumentReader(const std::vector<std::string>& arguments, std::size_t first)
        : m_arguments(arguments)
        , m_next(first)
    { }

    bool AtEnd() const { return m_next >= m_arguments.size(); }

    // The next argument; an option's "=value" is split off and kept for Value().
    std::string_view Next()
    {
        // Not checked against the end: callers ask AtEnd() first. The returned view points into
        // the argument list, not into the reader.
        std::string_view argument = m_arguments[m_next++];
        // Forgets an inline value nobody fetched, so it cannot pass to the next option.
        m_hasInlineValue = false;
        const std::size_t equals = argument.find('=');
        // "--from=2026-01-05" gives "--from" and keeps the date. Short options are not split:
        // "-p=x" stays whole and ends up as an unknown option.
        if (argument.starts_with("--") && equals != std::string_view::npos && !m_plainOnly) {
            m_inlineValue = argument.substr(equals + 1);
            m_hasInlineValue = true;
            argument = argument.substr(0, equals);
        }
        return argument;
    }

    bool IsOption(std::string_view argument) const
    {
        // A single "-" is a plain word.
        return !m_plainOnly && argument.size() > 1 && argument.front() == '-';
    }
    // After "--" every argument is a plain word.
    bool EndOfOptions(std::string_view argument)
    {
        // Only the first "--" is swallowed; a second one is a plain word like any other.
        if (m_plainOnly || argument != "--")
            return false;
        m_plainOnly = true;
        return true;
    }
    bool HadInlineValue() const { return m_hasInlineValue; }

    std::optional<std::string> Value()
    {
        // The inline value is handed out once. "--format=" gives an empty text, which is a value
        // and not a missing one.
        if (std::exchange(m_hasInlineValue, false))
            return std::string(m_inlineValue);
        if (AtEnd())
            return std::nullopt;
        // Takes the next argument whatever it looks like: in "--from --to" the word "--to" is read
        // as the date and then refused as such.
        return m_arguments[m_next++];
    }

private:
    const std::vector<std::string>& m_arguments;
    std::size_t m_next;
    std::string_view m_inlineValue;
    bool m_hasInlineValue = false;
    bool m_plainOnly = false;
};

UsageError MissingValue(std::string_view option)
{
    return { "MSG_CLI_MISSING_VALUE", "option '%1' needs a value", { std::string(option) } };
}

std::optional<CivilDay> ReadDay(const std::string& text, CivilDay today)
{
    if (text == "today")
        return today;
    if (text == "yesterday")
        return AddDays(today, -1);
    return ParseIsoDay(text);
}

std::optional<Grouping> ReadGrouping(std::string_view text)
{
    if (text == "day")
        return Grouping::Day;
    if (text == "week")
        return Grouping::Week;
    if (text == "month")
        return Grouping::Month;
    return std::nullopt;
}

struct ReportSpan {
    // Kept apart from the invocation, because the default for from depends on the final to and can
    // be worked out only after the last argument.
    std::optional<CivilDay> from;
    std::optional<CivilDay> to;
};

bool IsHelp(std::string_view argument)
{
    return argument == "--help" || argument == "-h";
}

Result ParseStatus(ArgumentReader reader)
{
    Invocation invocation = Of(Verb::Status);
    bool json = false;
    while (!reader.AtEnd()) {
        const std::string_view argument = reader.Next();
        // Arguments are read from left to right: help ends the reading at once, but an error that
        // stands before it is reported instead.
        if (IsHelp(argument))
            return Of(Verb::Help);
        // With a value, as in "--json=x", this does not match and the option is refused below as
        // unknown.
        if (argument == "--json" && !reader.HadInlineValue()) {
            json = true;
        } else if (argument == "--format") {
            const std::optional<std::string> value = reader.Value();
            if (!value)
                return MissingValue(argument);
            invocation.format = *value;
            // Noted separately, since the format itself may be an empty text.
            invocation.hasFormat = true;
        } else if (reader.IsOption(argument)) {
            return UnknownOption(argument, "status");
        } else {
            return Unexpected(argument);
        }
    }
    // Tested after the loop, so the order of the two options does not matter.
    if (json && invocation.hasFormat)
        return UsageError{ "MSG_CLI_OPTIONS_EXCLUDE", "'%1' and '%2' cannot be used together",
            { "--json", "--format" } };
    invocation.form = json ? OutputForm::Json : OutputForm::Text;
    return invocation;
}

// The value of a report's --from, --to or --by, kept in the invocation or the span.
std::optional<UsageError> ReadReportValue(
    ArgumentReader& reader, std::string_view option, CivilDay today, Invocation& invocation, ReportSpan& span)
{
    // Each of the three options needs a value, so it is fetched before they are told apart.
    const std::optional<std::string> value = reader.Value();
    if (!value)
        return MissingValue(option);
    if (option == "--by") {
        const std::optional<Grouping> grouping = ReadGrouping(*value);
        if (!grouping)
            return UsageError{ "MSG_CLI_NOT_A_PERIOD", "--by takes day, week or month, not '%1'", { *value } };
        invocation.by = *grouping;
        return std::nullopt;
    }
    const std::optional<CivilDay> day = ReadDay(*value, today);
    if (!day)
        return UsageError{ "MSG_CLI_NOT_A_DATE", "'%1' given to %2 is not a date: write YYYY-MM-DD, today or yesterday",
            { *value, std::string(option) } };
    (option == "--from" ? span.from : span.to) = day;
    return std::nullopt;
}

Result ParseReport(ArgumentReader reader, CivilDay today)
{
    Invocation invocation = Of(Verb::Report);
    ReportSpan span;
    bool csv = false;
    bool json = false;
    while (!reader.AtEnd()) {
        const std::string_view argument = reader.Next();
        if (IsHelp(argument))
            return Of(Verb::Help);
        if (argument == "--from" || argument == "--to" || argument == "--by") {
            // An error ends the parse; without one the value is already stored in the invocation
            // or the span.
            if (std::optional<UsageError> error = ReadReportValue(reader, argument, today, invocation, span))
                return *error;
        } else if ((argument == "--csv" || argument == "--json") && !reader.HadInlineValue()) {
            (argument == "--csv" ? csv : json) = true;
        } else if (reader.IsOption(argument)) {
            return UnknownOption(argument, "report");
        } else {
            return Unexpected(argument);
        }
    }
    if (csv && json)
        return UsageError{ "MSG_CLI_OPTIONS_EXCLUDE", "'%1' and '%2' cannot be used together", { "--csv", "--json" } };
    invocation.form = csv ? OutputForm::Csv : json ? OutputForm::Json : OutputForm::Text;
    // As the overview opens: from the Monday of the last day's week.
    invocation.to = span.to.value_or(today);
    // With 2026-12-31 as last day, a Thursday, the report starts on 2026-12-28.
    invocation.from = span.from.value_or(PeriodStart(invocation.to, Grouping::Week));
    // Compares the filled-in days, so a --from later than today without a --to is refused here
    // too. The comparison goes by year, month and day, in the order CivilDay declares them.
    if (invocation.from > invocation.to)
        return UsageError{ "MSG_CLI_FROM_AFTER_TO", "--from %1 is after --to %2",
            { IsoText(invocation.from), IsoText(invocation.to) } };
    return invocation;
}

Result ParseStart(ArgumentReader reader)
{
    Invocation invocation = Of(Verb::Start);
    bool hasTask = false;
    while (!reader.AtEnd()) {
        const std::string_view argument = reader.Next();
        // Must come before the option tests, which would otherwise refuse "--" as unknown.
        if (reader.EndOfOptions(argument))
            continue;
        // IsOption is false after "--", so "start -- --help" starts a task named "--help".
        if (reader.IsOption(argument) && IsHelp(argument))
            return Of(Verb::Help);
        if (reader.IsOption(argument) && (argument == "--project" || argument == "-p")) {
            const std::optional<std::string> value = reader.Value();
            if (!value)
                return MissingValue(argument);
            invocation.project = *value;
        } else if (reader.IsOption(argument)) {
            return UnknownOption(argument, "start");
        } else if (hasTask) {
            return Unexpected(argument);
        } else {
            invocation.task = std::string(argument);
            // A flag instead of a look at the name, so that a second word is refused even when the
            // first was empty.
            hasTask = true;
        }
    }
    if (!hasTask || invocation.task.empty())
        return UsageError{ "MSG_CLI_MISSING_TASK", "'start' needs the name of a task", {} };
    // Goes over both names with the label the message shows for each; a project that was not given
    // is empty and passes.
    for (const auto& [name, option] : { std::pair{ &invocation.task, "TASK" }, { &invocation.project, "--project" } })
        if (HasLineBreak(*name))
            return UsageError{ "MSG_CLI_LINE_BREAK", "the name given as %1 holds a line break", { option } };
    return invocation;
}

Result ParseImport(ArgumentReader reader)
{
    Invocation invocation = Of(Verb::Import);
    bool hasFile = false;
    while (!reader.AtEnd()) {
        const std::string_view argument = reader.Next();
        if (reader.EndOfOptions(argument))
            continue;
        // Asked once per argument and false after "--", so a file whose name starts with a dash
        // can still be given.
        const bool option = reader.IsOption(argument);
        if (option && IsHelp(argument))
            return Of(Verb::Help);
        if (option && (argument == "--dry-run" || argument == "--project-from-tag") && !reader.HadInlineValue()) {
            (argument == "--dry-run" ? invocation.dryRun : invocation.projectFromTag) = true;
        } else if (option) {
            return UnknownOption(argument, "import");
        } else if (hasFile) {
            return Unexpected(argument);
        } else {
            invocation.file = std::string(argument);
            hasFile = true;
        }
    }
    // Covers both no file and an empty name.
    if (invocation.file.empty())
        return UsageError{ "MSG_CLI_MISSING_FILE", "'import' needs a file or a folder to import", {} };
    // The same request written as window arguments, in a fixed order whatever the user typed:
    // "import --dry-run a.csv" becomes "--import a.csv --dry-run".
    invocation.windowArguments = { "--import", invocation.file };
    if (invocation.dryRun)
        invocation.windowArguments.emplace_back("--dry-run");
    if (invocation.projectFromTag)
        invocation.windowArguments.emplace_back("--project-from-tag");
    return invocation;
}

// Commands that take no argument but --help.
Result ParseBare(ArgumentReader reader, Verb verb, std::string_view command)
{
    // Runs at most once, as every path through the body returns: the first argument is either help
    // or an error.
    while (!reader.AtEnd()) {
        const std::string_view argument = reader.Next();
        if (IsHelp(argument))
            return Of(Verb::Help);
        if (reader.IsOption(argument))
            return UnknownOption(argument, command);
        return Unexpected(argument);
    }
    return Of(verb);
}

// Qt's own options (-platform, -session, ...) and --background are the window program's.
bool IsWindowArgument(std::string_view argument)
{
    // One leading dash followed by anything but a second dash. "-h" fits too, so ParseCommandLine
    // has to ask for help before it asks this.
    return argument == "--background" || (argument.size() > 1 && argument[0] == '-' && argument[1] != '-');
}

} // namespace

bool HasLineBreak(std::string_view name)
{
    for (std::size_t i = 0; i < name.size(); ++i) {
        // char may be signed, and the comparisons with bytes above 0x7F would then never hold.
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '\n' || c == '\r' || c == '\v' || c == '\f')
            return true;
        // U+0085, next line, in UTF-8. The length is tested before each look ahead, so a sequence
        // cut off at the end is not read past.
        if (c == 0xC2 && i + 1 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x85)
            return true;
        // U+2028 and U+2029, the line and paragraph separators, which differ in their third byte
        // only.
        if (c == 0xE2 && i + 2 < name.size() && static_cast<unsigned char>(name[i + 1]) == 0x80
            && (static_cast<unsigned char>(name[i + 2]) == 0xA8 || static_cast<unsigned char>(name[i + 2]) == 0xA9))
            return true;
    }
    return false;
}

// The first argument alone picks the command, and the rest goes to that command's parser. today is
// passed in, so the result depends on nothing but the two parameters.
std::variant<Invocation, UsageError> ParseCommandLine(const std::vector<std::string>& arguments, CivilDay today)
{
    if (arguments.empty())
        return Of(Verb::OpenWindow);
    const std::string& command = arguments.front();
    // Starts behind the command word; each parser gets a copy.
    const ArgumentReader rest(arguments, 1);
    if (IsHelp(command))
        return ParseBare(rest, Verb::Help, command);
    if (command == "--version")
        return ParseBare(rest, Verb::Version, command);
    // Comes before the command words and the unknown options, so that "--background" is not
    // refused further down.
    if (IsWindowArgument(command))
        return WindowInvocation(arguments);
    if (command == "status")
        return ParseStatus(rest);
    if (command == "report")
        return ParseReport(rest, today);
    if (command == "tasks")
        return ParseBare(rest, Verb::Tasks, command);
    if (command == "start")
        return ParseStart(rest);
    if (command == "stop")
        return ParseBare(rest, Verb::Stop, command);
    if (command == "toggle")
        return ParseBare(rest, Verb::Toggle, command);
    if (command == "import")
        return ParseImport(rest);
    // Arguments with two dashes that nothing above took are called an option in the message,
    // everything else a command.
    if (command.starts_with("--"))
        return UsageError{ "MSG_CLI_UNKNOWN_GLOBAL_OPTION", "unknown option '%1'", { command } };
    return UsageError{ "MSG_CLI_UNKNOWN_COMMAND", "unknown command '%1'", { command } };
}
