// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/StatusOutput.h"

#include "ui/command/TextForms.h"

#include <algorithm>
#include <array>
#include <string_view>
#include <utility>

namespace {

// Formats an optional open entry, seen from one given instant, as a sentence in the user's
// language, as JSON or by the user's own format. The three printing functions deal with the empty
// optional first and end their output with a line break. They share this clamp to zero, so a clock
// set back after the start shows 0:00:00 and no negative time.
std::int64_t ElapsedMs(const OpenEntry& timed, std::int64_t nowMs)
{
    return std::max<std::int64_t>(0, nowMs - timed.startMs);
}

} // namespace

std::string StatusText(const std::optional<OpenEntry>& timed, std::int64_t nowMs, const CommandTexts& texts)
{
    if (!timed)
        return texts.Get("MSG_CLI_NOT_TIMING", "not timing") + '\n';
    return FillIn(texts.Get("MSG_CLI_TIMING", "%1 (%2) since %3, %4"),
               { timed->task, timed->project, LocalClockText(timed->startMs, nowMs),
                   DurationText(ElapsedMs(*timed, nowMs)) })
        + '\n';
}

std::string StatusJson(const std::optional<OpenEntry>& timed, std::int64_t nowMs)
{
    if (!timed)
        return "{\"timing\":false}\n";
    // The division drops the fraction: 90999 ms are 90 seconds.
    return "{\"timing\":true,\"task\":" + JsonString(timed->task) + ",\"project\":" + JsonString(timed->project)
        + ",\"start\":" + JsonString(LocalIsoText(timed->startMs))
        + ",\"elapsed_seconds\":" + std::to_string(ElapsedMs(*timed, nowMs) / 1000) + "}\n";
}

std::string StatusFormatted(const std::string& format, const std::optional<OpenEntry>& timed, std::int64_t nowMs)
{
    if (!timed)
        return "\n";
    const std::int64_t elapsed = ElapsedMs(*timed, nowMs);
    // The closing brace belongs to the key, so {elapsed} is no prefix of {elapsed_minutes} and the
    // order of the pairs does not matter.
    const std::array<std::pair<std::string_view, std::string>, 5> values{ {
        { "{task}", timed->task },
        { "{project}", timed->project },
        { "{start}", LocalClockText(timed->startMs, nowMs) },
        { "{elapsed}", DurationText(elapsed) },
        { "{elapsed_minutes}", std::to_string(elapsed / 60000) },
    } };
    std::string text;
    // One pass over the format alone: inserted values are not searched again, so a task named
    // "{project}" appears literally.
    for (std::size_t i = 0; i < format.size();) {
        const std::string_view rest = std::string_view(format).substr(i);
        const auto match = std::find_if(
            values.begin(), values.end(), [&rest](const auto& value) { return rest.starts_with(value.first); });
        if (match != values.end()) {
            text += match->second;
            i += match->first.size();
        } else {
            text += format[i++];
        }
    }
    return text + '\n';
}
