// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/RunningState.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <map>
#include <sstream>

#include <sys/stat.h>
#include <sys/sysmacros.h>

namespace {

// Finds out whether a task is being timed from three sources: the sign-of-life file, the kernel's
// list of file locks and the store. FindTimedEntry asks them in that order and stops at the first
// that says no, because a record proves nothing without a held lock, nor a lock without an open
// entry. The number parser serves the first two and needs the whole text to be a number, so "12x"
// and empty text fail.
template <typename Number> bool ReadNumber(const std::string& text, Number& value, int base = 10)
{
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, value, base);
    return error == std::errc() && last == end && !text.empty();
}

// "MAJOR:MINOR:INODE" of /proc/locks, major and minor in hexadecimal.
bool SameFile(const std::string& field, const struct stat& info)
{
    // "00:2a:5678" gives first = 2 and second = 5, hence major 0, minor 42 and the decimal inode
    // 5678.
    const std::size_t first = field.find(':');
    const std::size_t second = field.find(':', first + 1);
    if (first == std::string::npos || second == std::string::npos)
        return false;
    // These share their names with the major() and minor() macros, which expand only before a
    // parenthesis.
    unsigned major = 0;
    unsigned minor = 0;
    unsigned long long inode = 0;
    return ReadNumber(field.substr(0, first), major, 16)
        && ReadNumber(field.substr(first + 1, second - first - 1), minor, 16)
        && ReadNumber(field.substr(second + 1), inode) && inode == info.st_ino && major == major(info.st_dev)
        && minor == minor(info.st_dev);
}

} // namespace

std::optional<SignOfLifeRecord> ReadSignOfLife(const std::string& path)
{
    std::ifstream file(path);
    if (!file)
        return std::nullopt;
    std::map<std::string, std::string> values;
    std::string line;
    for (int count = 0; count < 64 && std::getline(file, line); ++count) {
        const std::size_t equals = line.find('=');
        if (equals != std::string::npos && equals > 0)
            values[line.substr(0, equals)] = line.substr(equals + 1);
    }
    SignOfLifeRecord record;
    // A key the file lacks becomes empty text through operator[], which ReadNumber rejects: the
    // record is complete or there is none.
    if (!ReadNumber(values["TaskLogCode"], record.entryCode) || !ReadNumber(values["TaskCode"], record.taskCode)
        || !ReadNumber(values["StartTime"], record.startMs))
        return std::nullopt;
    return record;
}

bool LockIsHeld(const std::string& path)
{
    struct stat info { };
    if (::stat(path.c_str(), &info) != 0)
        return false;
    std::ifstream locks("/proc/locks");
    std::string line;
    while (std::getline(locks, line)) {
        // "1: FLOCK  ADVISORY  WRITE 1234 00:2a:5678 0 EOF"; a waiter's line has "->" after the number.
        std::istringstream fields(line);
        // The field is found by its two colons, not by its position, because "->" shifts the
        // columns of a waiter's line. "1:" has a single colon and is passed over.
        std::string field;
        while (fields >> field)
            if (std::count(field.begin(), field.end(), ':') == 2 && SameFile(field, info))
                return true;
    }
    return false;
}

bool WindowProgramRuns(const DataPlace& place)
{
    const std::string storeLock = place.StoreLockPath();
    return PathExists(storeLock) ? LockIsHeld(storeLock) : LockIsHeld(UserLockPath());
}

std::optional<OpenEntry> FindTimedEntry(const DataPlace& place, StoreReader& store)
{
    const std::optional<SignOfLifeRecord> record = ReadSignOfLife(place.SignOfLifePath());
    if (!record || !WindowProgramRuns(place))
        return std::nullopt;
    return store.FindOpenEntry(record->entryCode, record->taskCode, record->startMs);
}
