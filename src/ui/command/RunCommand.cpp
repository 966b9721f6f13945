// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/RunCommand.h"

#include "VelorinConfig.h"
#include "ui/command/CommandLine.h"
#include "ui/command/Control.h"
#include "ui/command/DataPlace.h"
#include "ui/command/ReportOutput.h"
#include "ui/command/RunningState.h"
#include "ui/command/StatusOutput.h"
#include "ui/command/TextForms.h"
#include "ui/command/Texts.h"

#include <memory>

namespace {

// Carries out one `velorin` call and returns its result as a CommandOutcome. The parser yields
// either a UsageError or an Invocation, whose verb then selects the handler. Status, report and
// tasks share one read-only path that opens the store, queries it and formats the rows; start,
// stop and toggle go to ControlTiming, and import is handed to the window program. On the reading
// path a StoreFailure is caught and becomes a failed outcome. The help text here is the English
// fallback for MSG_CLI_HELP and has no final line break, which RunCommand adds.
constexpr const char* kHelp
    = "Usage: velorin [COMMAND] [OPTION...]\n"
      "\n"
      "Without a command, opens Velorin's window, or brings the running one to the front.\n"
      "\n"
      "Commands:\n"
      "  status [--json | --format TEXT]   the task being timed, its project, start and elapsed time\n"
      "        TEXT's placeholders: {task} {project} {start} {elapsed} {elapsed_minutes}\n"
      "  report [--from DATE] [--to DATE] [--by day|week|month] [--csv | --json]\n"
      "        totals per project and task; DATE is YYYY-MM-DD, today or yesterday;\n"
      "        by default from this week's Monday to today\n"
      "  start TASK [--project PROJECT]    start timing a task, or switch to it\n"
      "  stop                              stop timing\n"
      "  toggle                            stop timing, or start the last task timed\n"
      "  tasks                             every task and its project, tab-separated\n"
      "  import FILE [--dry-run] [--project-from-tag]\n"
      "        adds the entries of Hamster, KTimeTracker, Timewarrior or Charm, of another\n"
      "        Velorin database or of Velorin's CSV export; --dry-run only shows what would be\n"
      "        added; --project-from-tag: Timewarrior's first tag is the project, the second the task\n"
      "\n"
      "Options:\n"
      "  -h, --help     show this help\n"
      "  --version      show the version\n"
      "\n"
      "Exit status: 0 done, 1 failed, 2 wrong usage.";

std::string Text(const CommandTexts& texts, const UsageError& error)
{
    const std::string text = texts.Get(error.key, error.english);
    // An error may carry fewer than three values. Missing ones are passed as empty text, so a %2
    // without a value vanishes, whereas FillIn would print it literally if the list were shorter.
    const auto value
        = [&error](std::size_t i) { return i < error.values.size() ? std::string_view(error.values[i]) : ""; };
    return FillIn(text, { value(0), value(1), value(2) });
}

// The false and the empty list at the end mean that no window program is to run, the reverse of
// the import's outcome.
CommandOutcome UsageFailure(const CommandTexts& texts, const UsageError& error)
{
    return { kExitUsage, {},
        "velorin: " + Text(texts, error) + "\n" + texts.Get("MSG_CLI_TRY_HELP", "Try 'velorin --help'.") + "\n", false,
        {} };
}

// The store opened read-only, or the failure that names its file.
std::unique_ptr<StoreReader> OpenStore(const DataPlace& place, const CommandTexts& texts, CommandOutcome& failure)
{
    const std::string path = place.StorePath();
    // Checked before opening so that a missing file gets its own message: a read-only open creates
    // nothing and would end in the "cannot be read" text.
    if (!PathExists(path)) {
        failure = Failed(FillIn(texts.Get("MSG_CLI_NO_STORE", "there is no database at %1"), { path }));
        return nullptr;
    }
    try {
        // The constructor also runs a first query, so a file that is no database, or lacks the
        // entries' table, is reported here, before any verb does its work.
        return std::make_unique<StoreReader>(path);
    } catch (const StoreFailure& error) {
        failure = Failed(FillIn(
            texts.Get("MSG_CLI_STORE_UNREADABLE", "the database %1 cannot be read: %2"), { path, error.what() }));
        return nullptr;
    }
}

// Tasks and report return from their own branches and whatever is left is treated as status, so
// another verb sent here needs its branch before that point.
CommandOutcome ReadStore(const Invocation& invocation, const DataPlace& place, const CommandTexts& texts)
{
    CommandOutcome failure;
    const std::unique_ptr<StoreReader> store = OpenStore(place, texts, failure);
    if (!store)
        return failure;
    // A query can still fail after a good open, for instance when a lock outlasts the reader's
    // busy timeout. Output is returned only once it is complete, so a failure leaves no
    // half-written list.
    try {
        if (invocation.verb == Verb::Tasks) {
            std::string out;
            for (const TaskName& task : store->Tasks())
                out += task.task + '\t' + task.project + '\n';
            return Done(out);
        }
        if (invocation.verb == Verb::Report) {
            // The query leaves out tasks and periods without time. BuildReport therefore gets the
            // span and grouping as well, to list the periods that have no row.
            const ReportTable table = BuildReport(store->Totals(invocation.from, invocation.to, invocation.by),
                invocation.from, invocation.to, invocation.by);
            return Done(invocation.form == OutputForm::Csv ? ReportCsv(table)
                    : invocation.form == OutputForm::Json  ? ReportJson(table)
                                                           : ReportText(table, texts));
        }
        const std::optional<OpenEntry> timed = FindTimedEntry(place, *store);
        // Read once, so that the start's "same day" test and the elapsed time refer to the same
        // instant.
        const std::int64_t now = NowMs();
        // The flag decides, not the text: an empty format still counts as one and prints just a
        // line break.
        if (invocation.hasFormat)
            return Done(StatusFormatted(invocation.format, timed, now));
        return Done(invocation.form == OutputForm::Json ? StatusJson(timed, now) : StatusText(timed, now, texts));
    } catch (const StoreFailure& error) {
        return Failed(FillIn(texts.Get("MSG_CLI_STORE_UNREADABLE", "the database %1 cannot be read: %2"),
            { place.StorePath(), error.what() }));
    }
}

} // namespace

CommandOutcome RunCommand(const std::vector<std::string>& arguments, const std::string& programFolder)
{
    // Needed before parsing, because a usage error is already worded in the user's language.
    const CommandTexts texts = CommandTexts::ForLocale(programFolder);
    const auto parsed = ParseCommandLine(arguments, LocalToday());
    if (const UsageError* error = std::get_if<UsageError>(&parsed))
        return UsageFailure(texts, *error);
    const Invocation& invocation = std::get<Invocation>(parsed);
    const DataPlace place = DataPlaceFor(programFolder);
    switch (invocation.verb) {
    case Verb::OpenWindow:
        return ShowOrOpenWindow(invocation, place, texts);
    case Verb::Help:
        return Done(texts.Get("MSG_CLI_HELP", kHelp) + '\n');
    case Verb::Version:
        return Done(std::string(VELORIN_VERSION_TEXT) + '\n');
    case Verb::Status:
    case Verb::Report:
    case Verb::Tasks:
        return ReadStore(invocation, place, texts);
    case Verb::Start:
    case Verb::Stop:
    case Verb::Toggle:
        return ControlTiming(invocation, place, texts);
    case Verb::Import:
        // The import needs the store's own code, which the window program has: it runs there
        // without a window.
        return { kExitDone, {}, {}, true, invocation.windowArguments };
    }
    // Reached only by a verb that no case names, since each case above returns.
    return {};
}
