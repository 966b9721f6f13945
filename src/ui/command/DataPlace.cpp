// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/DataPlace.h"

#include <climits>
#include <cstdlib>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Works out from the environment and the file system where the window program's files and its user
// lock lie. DataPlaceFor first decides whether the program folder counts as installed, then picks
// either the folder itself or the XDG folders. Paths are only put together here: nothing is
// created, so a returned folder may not exist yet.
bool IsFolder(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

std::string Environment(const char* name)
{
    const char* value = std::getenv(name);
    return value ? std::string(value) : std::string();
}

std::string HomeFolder()
{
    const std::string home = Environment("HOME");
    if (!home.empty())
        return home;
    // Without HOME the user database is asked, and "/" is the last resort, so the result is not
    // empty.
    const passwd* user = getpwuid(getuid());
    return user && user->pw_dir ? std::string(user->pw_dir) : std::string("/");
}

// $name when it is an absolute path, else the home folder's default.
std::string XdgFolder(const char* name, const char* underHome)
{
    const std::string value = Environment(name);
    return !value.empty() && value.front() == '/' ? value : HomeFolder() + underHome;
}

// The added slash keeps the match to whole folder names: "/usr/bin" is under "/usr", "/usrlocal"
// is not.
bool UnderPrefix(const std::string& path, const std::string& prefix)
{
    return path == prefix || path.starts_with(prefix + "/");
}

bool IsInstalledProgram(const std::string& folder)
{
    return UnderPrefix(folder, "/usr") || UnderPrefix(folder, "/opt") || PathExists(folder + "/INSTALLED");
}

} // namespace

bool PathExists(const std::string& path)
{
    struct stat info { };
    return ::stat(path.c_str(), &info) == 0;
}

std::string OwnFolder(const char* argv0)
{
    char buffer[PATH_MAX];
    // readlink writes no terminating zero, so the string is built from the returned length.
    const ssize_t length = readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    const std::string self = length > 0 ? std::string(buffer, std::size_t(length)) : std::string(argv0);
    const std::size_t slash = self.rfind('/');
    return slash == std::string::npos ? std::string(".") : self.substr(0, slash);
}

DataPlace DataPlaceFor(const std::string& programFolder)
{
    if (!IsInstalledProgram(programFolder) && IsFolder(programFolder + "/DATA"))
        return { programFolder, programFolder + "/DATA", programFolder + "/TEMP" };
    return { programFolder, XdgFolder("XDG_DATA_HOME", "/.local/share") + "/velorin/DATA",
        XdgFolder("XDG_CACHE_HOME", "/.cache") + "/velorin/TEMP" };
}

std::string UserLockPath()
{
    std::string folder = Environment("VELORIN_LOCK_DIR");
    if (folder.empty()) {
        folder = Environment("XDG_RUNTIME_DIR");
        // The runtime folder must exist to be used, while VELORIN_LOCK_DIR and TMPDIR are taken as
        // they stand.
        if (folder.empty() || !IsFolder(folder)) {
            folder = Environment("TMPDIR");
            if (folder.empty())
                folder = "/tmp";
        }
    }
    return folder + "/Velorin.lock";
}
