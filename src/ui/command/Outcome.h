// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <utility>
#include <vector>

// What a command did: its exit code and its output, or that the window program is to be run.
struct CommandOutcome {
    int exitCode = 0;
    std::string out;
    std::string err;
    bool openWindow = false;
    std::vector<std::string> windowArguments;
};

// Exit codes: done, failed, wrong usage.
inline constexpr int kExitDone = 0;
inline constexpr int kExitFailed = 1;
inline constexpr int kExitUsage = 2;

inline CommandOutcome Done(std::string out)
{
    return { kExitDone, std::move(out), {}, false, {} };
}

// A failure told in one line on stderr.
inline CommandOutcome Failed(const std::string& reason)
{
    return { kExitFailed, {}, "velorin: " + reason + "\n", false, {} };
}
