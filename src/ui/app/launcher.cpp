// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// VelorinMain: starts the Velorin program that lies beside it, with the launch word as the first
// argument and any further arguments passed on. The autostart entry names this launcher.
#include "VelorinConfig.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include <unistd.h>

namespace {

std::string OwnFolder(const char* argv0)
{
    char buffer[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    const std::string self = length > 0 ? std::string(buffer, std::size_t(length)) : std::string(argv0);
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

} // namespace

int main(int argc, char** argv)
{
    std::string program = OwnFolder(argv[0]) + "/Velorin";
    std::string word = VELORIN_LAUNCH_WORD;
    std::vector<char*> args{ program.data(), word.data() };
    for (int i = 1; i < argc; ++i)
        args.push_back(argv[i]);
    args.push_back(nullptr);

    execv(program.c_str(), args.data());
    std::fprintf(stderr, "VelorinMain: cannot start %s: %s\n", program.c_str(), std::strerror(errno));
    return 1;
}
