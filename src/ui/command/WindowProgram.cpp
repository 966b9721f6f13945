// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/WindowProgram.h"

#include "VelorinConfig.h"

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <unistd.h>

namespace {

// Replaces the launcher process with the window program, or starts that program as a detached
// child. Both ways build a null-terminated argument vector, with the program path first and the
// launch word second, and hand it to execv. The vector holds pointers into the caller's strings,
// so those strings must stay alive and unchanged until execv has run.
std::vector<char*> ArgumentVector(std::string& program, std::string& word, std::vector<std::string>& arguments)
{
    std::vector<char*> vector{ program.data(), word.data() };
    for (std::string& argument : arguments)
        vector.push_back(argument.data());
    vector.push_back(nullptr);
    return vector;
}

} // namespace

std::string WindowProgramPath(const std::string& programFolder)
{
    return programFolder + "/Velorin";
}

std::string ExecWindowProgram(const std::string& programFolder, const std::vector<std::string>& arguments)
{
    std::string program = WindowProgramPath(programFolder);
    std::string word = VELORIN_LAUNCH_WORD;
    std::vector<std::string> rest = arguments;
    const std::vector<char*> vector = ArgumentVector(program, word, rest);
    execv(program.c_str(), vector.data());
    return std::strerror(errno);
}

pid_t StartWindowProgramDetached(const std::string& programFolder, std::string& reason)
{
    std::string program = WindowProgramPath(programFolder);
    // Tested before the fork, because the child has no way to tell the caller that execv failed;
    // that would show only as exit status 127.
    if (access(program.c_str(), X_OK) != 0) {
        reason = std::strerror(errno);
        return -1;
    }
    std::string word = VELORIN_LAUNCH_WORD;
    std::vector<std::string> rest{ "--background" };
    const std::vector<char*> vector = ArgumentVector(program, word, rest);
    // The strings and the vector are complete by now, so the child makes nothing but system calls
    // before execv.
    const pid_t child = fork();
    if (child < 0) {
        reason = std::strerror(errno);
        return -1;
    }
    if (child == 0) {
        setsid();
        const int null = open("/dev/null", O_RDWR);
        if (null >= 0) {
            dup2(null, STDIN_FILENO);
            dup2(null, STDOUT_FILENO);
            dup2(null, STDERR_FILENO);
            // With a standard descriptor closed, open can itself return 0, 1 or 2; closing that
            // one would undo the redirection.
            if (null > STDERR_FILENO)
                close(null);
        }
        execv(program.c_str(), vector.data());
        // _exit leaves out the exit handlers and the flushing of stdio buffers copied from the
        // parent.
        _exit(127);
    }
    return child;
}
