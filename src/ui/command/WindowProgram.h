// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>
#include <sys/types.h>
#include <vector>

// The window program beside the launcher, started with its launch word.
std::string WindowProgramPath(const std::string& programFolder);

// Replaces this process with the window program; returns only when it cannot be started, with
// the system's reason.
std::string ExecWindowProgram(const std::string& programFolder, const std::vector<std::string>& arguments);

// Starts the window program hidden (--background) in a session of its own, its output to
// /dev/null. The child's id, or -1 with the reason.
pid_t StartWindowProgramDetached(const std::string& programFolder, std::string& reason);
