// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/Control.h"

#include "ui/command/Bus.h"
#include "ui/command/RunningState.h"
#include "ui/command/WindowProgram.h"

#include <chrono>
#include <memory>
#include <thread>

#include <sys/wait.h>

namespace {

// A start-up question may be open in the window when the call arrives.
constexpr int kReplyTimeoutMs = 25'000;
constexpr auto kStartTimeout = std::chrono::seconds(30);
constexpr auto kPollInterval = std::chrono::milliseconds(25);

// The bus error names that FromError treats as the service's own answers begin with this. An error
// under another name is reported as a missing answer instead.
const std::string kErrorPrefix = VelorinService().interface + ".Error.";

// Returns null when there is no connection, and in that case `failure` holds the finished outcome
// for the caller to return. On success `failure` is left untouched.
std::unique_ptr<BusConnection> Connect(const CommandTexts& texts, CommandOutcome& failure)
{
    const std::optional<std::string> address = SessionBusAddress();
    if (!address) {
        failure = Failed(texts.Get("MSG_CLI_NO_BUS",
            "no session bus runs: DBUS_SESSION_BUS_ADDRESS is not set and $XDG_RUNTIME_DIR/bus is missing"));
        return nullptr;
    }
    try {
        return std::make_unique<BusConnection>(*address);
    } catch (const BusUnavailable& error) {
        failure = Failed(
            FillIn(texts.Get("MSG_CLI_BUS_FAILED", "the session bus cannot be reached: %1"), { error.what() }));
        return nullptr;
    }
}

// Takes a status filled in by waitpid. A child killed by SIGKILL gives "signal 9", one that
// returned 3 gives "3". The signal test comes first because WEXITSTATUS has a meaning only for a
// child that exited by itself.
std::string ExitText(int status)
{
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status));
    return std::to_string(WEXITSTATUS(status));
}

// Starts the window program hidden and waits until it has taken its name. A child that ends at
// once because another copy is starting up (and holds the lock) is waited past.
std::optional<CommandOutcome> StartWindowAndWait(BusConnection& bus, const DataPlace& place, const CommandTexts& texts)
{
    std::string reason;
    const pid_t child = StartWindowProgramDetached(place.programFolder, reason);
    if (child < 0)
        return Failed(FillIn(texts.Get("MSG_CLI_WINDOW_NOT_STARTED", "%1 cannot be started: %2"),
            { WindowProgramPath(place.programFolder), reason }));
    const std::string name = VelorinService().name;
    // The steady clock keeps the wait at its full length when the system time is changed
    // meanwhile. The failure text below names the 30 seconds in words, so it has to change
    // together with kStartTimeout.
    const auto deadline = std::chrono::steady_clock::now() + kStartTimeout;
    bool childRuns = true;
    while (std::chrono::steady_clock::now() < deadline) {
        // The name is asked for before the child is looked at, so a window that is already
        // reachable counts as success whatever became of our own child.
        if (bus.NameHasOwner(name))
            return std::nullopt;
        int status = 0;
        // WNOHANG makes waitpid return 0 while the child still runs, so polling goes on. Once it
        // returns the child's id the child is reaped and its id may be reused, hence childRuns
        // keeps the loop from asking again.
        if (childRuns && waitpid(child, &status, WNOHANG) == child) {
            childRuns = false;
            // Exit status 0 alone is not enough: WindowProgramRuns must also find a running copy.
            // Then the loop goes on polling for that copy's name until the deadline. Any other
            // ending is reported at once.
            const bool anotherRuns = WIFEXITED(status) && WEXITSTATUS(status) == 0 && WindowProgramRuns(place);
            if (!anotherRuns)
                return Failed(FillIn(texts.Get("MSG_CLI_WINDOW_ENDED",
                                         "the window program ended (exit status %1) before it could take commands"),
                    { ExitText(status) }));
        }
        std::this_thread::sleep_for(kPollInterval);
    }
    return Failed(texts.Get("MSG_CLI_WINDOW_NO_ANSWER", "the window program did not get ready within 30 seconds"));
}

// `first` is the position of the first of two texts in the reply. Start answers with them at 0 and
// 1; Toggle puts a flag at 0, so its texts are at 1 and 2.
std::string TimingLine(const BusReply& reply, std::size_t first, const CommandTexts& texts)
{
    return FillIn(texts.Get("MSG_CLI_STARTED", "timing %1 (%2)"), { reply.String(first), reply.String(first + 1) })
        + '\n';
}

// Sorts a failed reply into three kinds: task lists printed without the "velorin: " prefix, other
// errors of the service as one prefixed line, and the rest, wrapped as no answer. Each exits with
// kExitFailed.
CommandOutcome FromError(const BusReply& reply, const CommandTexts& texts)
{
    // The lists of the closest or matching tasks take several lines and are printed as they are.
    if (reply.errorName == kErrorPrefix + "NoSuchTask" || reply.errorName == kErrorPrefix + "Ambiguous")
        return { kExitFailed, {}, reply.errorMessage + (reply.errorMessage.ends_with('\n') ? "" : "\n"), false, {} };
    if (reply.errorName.starts_with(kErrorPrefix))
        return Failed(reply.errorMessage);
    return Failed(
        FillIn(texts.Get("MSG_CLI_NO_ANSWER", "the window program did not answer: %1"), { reply.errorMessage }));
}

// Expects a connection on which the service's name already has an owner. Verbs other than Start
// and Stop fall into the default branch and toggle, so callers must pass no verb beyond start,
// stop and toggle.
CommandOutcome Call(BusConnection& bus, const Invocation& invocation, const CommandTexts& texts)
{
    const ServiceName service = VelorinService();
    switch (invocation.verb) {
    case Verb::Start: {
        const BusReply reply = bus.Call(service, "Start", { invocation.task, invocation.project }, kReplyTimeoutMs);
        return reply.Failed() ? FromError(reply, texts) : Done(TimingLine(reply, 0, texts));
    }
    case Verb::Stop: {
        const BusReply reply = bus.Call(service, "Stop", {}, kReplyTimeoutMs);
        if (reply.Failed())
            return FromError(reply, texts);
        // Stopping when nothing is being timed is no failure: both texts go to stdout with exit
        // code 0.
        return Done(reply.Flag(0) ? texts.Get("MSG_CLI_STOPPED", "stopped") + '\n'
                                  : texts.Get("MSG_CLI_NOT_TIMING", "not timing") + '\n');
    }
    default: {
        const BusReply reply = bus.Call(service, "Toggle", {}, kReplyTimeoutMs);
        if (reply.Failed())
            return FromError(reply, texts);
        return Done(reply.Flag(0) ? TimingLine(reply, 1, texts) : texts.Get("MSG_CLI_STOPPED", "stopped") + '\n');
    }
    }
}

} // namespace

CommandOutcome ShowOrOpenWindow(const Invocation& invocation, const DataPlace&, const CommandTexts&)
{
    // The fallback for each path that cannot hand the request to a running window: openWindow is
    // set, so the caller is to run the window program with these arguments.
    CommandOutcome open{ kExitDone, {}, {}, true, invocation.windowArguments };
    const std::optional<std::string> address = SessionBusAddress();
    // Show is called without arguments, so window arguments can reach the program only by running
    // it.
    if (!address || !invocation.windowArguments.empty())
        return open;
    try {
        BusConnection bus(*address);
        if (!bus.NameHasOwner(VelorinService().name))
            return open;
        const BusReply reply = bus.Call(VelorinService(), "Show", {}, kReplyTimeoutMs);
        // An empty outcome means exit code 0, no output and no window to open, because the running
        // one has answered. A failed call falls back to opening.
        return reply.Failed() ? open : CommandOutcome{};
    } catch (const BusUnavailable&) {
        return open; // the window program's own lock then decides
    }
}

CommandOutcome ControlTiming(const Invocation& invocation, const DataPlace& place, const CommandTexts& texts)
{
    CommandOutcome failure;
    const std::unique_ptr<BusConnection> bus = Connect(texts, failure);
    if (!bus)
        return failure;
    try {
        if (!bus->NameHasOwner(VelorinService().name)) {
            // Without a running window, stop answers directly; going on would start the window
            // program just to stop nothing.
            if (invocation.verb == Verb::Stop)
                return Done(texts.Get("MSG_CLI_NOT_TIMING", "not timing") + '\n');
            // A value here is a failure to return; nullopt means the name now has an owner and the
            // call can follow.
            if (std::optional<CommandOutcome> notStarted = StartWindowAndWait(*bus, place, texts))
                return *notStarted;
        }
        return Call(*bus, invocation, texts);
    } catch (const BusUnavailable& error) {
        // Reached when the bus is lost after Connect succeeded, be it while waiting for the window
        // or during the call itself.
        return Failed(
            FillIn(texts.Get("MSG_CLI_BUS_FAILED", "the session bus cannot be reached: %1"), { error.what() }));
    }
}
