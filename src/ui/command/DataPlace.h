// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <string>

// Where the window program keeps its files, found by the same rule as the program's own: an
// installed program (under /usr or /opt, or with the INSTALLED marker beside it) keeps them in
// the user's XDG folders; a copied app folder beside itself when its DATA/ folder is there.
// Unlike the program, the command never creates a file to ask whether the folder can be written.
struct DataPlace {
    std::string programFolder; // the launcher's, the window program's and LANGUAGE/'s folder
    std::string dataFolder; // .../DATA
    std::string tempFolder; // .../TEMP

    std::string StorePath() const { return dataFolder + "/Velorin.db"; }
    std::string SignOfLifePath() const { return tempFolder + "/SignOfLife.txt"; }
    std::string StoreLockPath() const { return dataFolder + "/Velorin.lock"; }
};

// The folder of the running executable.
std::string OwnFolder(const char* argv0);
DataPlace DataPlaceFor(const std::string& programFolder);
// The user's lock of the window program: $VELORIN_LOCK_DIR, else $XDG_RUNTIME_DIR, else the temp folder.
std::string UserLockPath();
bool PathExists(const std::string& path);
