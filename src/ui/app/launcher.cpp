// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// VelorinMain, installed as `velorin`: the command line (status, report, start, stop, ...), and
// without a command the window: the running one brought to the front, or the Velorin program
// beside it started with the launch word. The autostart entry names this launcher.
#include "ui/command/DataPlace.h"
#include "ui/command/RunCommand.h"
#include "ui/command/WindowProgram.h"

#include <cstdio>
#include <string>
#include <vector>

int main(int argc, char** argv)
{
    const std::string folder = OwnFolder(argv[0]);
    const CommandOutcome outcome = RunCommand(std::vector<std::string>(argv + 1, argv + argc), folder);
    if (outcome.openWindow) {
        const std::string reason = ExecWindowProgram(folder, outcome.windowArguments);
        std::fprintf(stderr, "velorin: %s cannot be started: %s\n", WindowProgramPath(folder).c_str(), reason.c_str());
        return 1;
    }
    std::fputs(outcome.out.c_str(), stdout);
    std::fputs(outcome.err.c_str(), stderr);
    return std::fflush(stdout) == 0 ? outcome.exitCode : 1;
}
