// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// Where the program keeps its files. Each root holds the folder of the same name as before:
// DataRoot/DATA, SetupRoot/SETUP, TempRoot/TEMP. LANGUAGE/ and the launcher always lie beside the
// program, in Program.
//
// A copied app folder that the user can write keeps everything beside the program. An installed
// program (IsInstalledProgram), and an app folder the user cannot write, keep the same folders under
// the user's own ones: $XDG_DATA_HOME/velorin, $XDG_CONFIG_HOME/velorin and $XDG_CACHE_HOME/velorin.
struct AppFolders {
    QString Program;
    QString DataRoot;
    QString SetupRoot;
    QString TempRoot;
};

// Every folder beside the program.
AppFolders FoldersBeside(const QString& programFolder);
// DATA, SETUP and TEMP in the user's data, configuration and cache folders.
AppFolders FoldersOfUser(const QString& programFolder);
// FoldersBeside when the data is kept beside the program, FoldersOfUser otherwise.
AppFolders ChooseAppFolders(const QString& programFolder, bool besideProgram);
// Beside the program only for a copied app folder that can be written (CanCreateFileIn): an
// installed program never writes its own folder, not even when root runs it.
AppFolders AppFoldersFor(const QString& programFolder);

// The file that the install rules put beside an installed program, whatever the prefix.
inline constexpr const char* InstalledMarkerName = "INSTALLED";

// True for a program under /usr or /opt, or with the installed marker beside it.
bool IsInstalledProgram(const QString& programFolder);

// True when a file can really be created in the folder. The mode bits are not asked: root ignores
// them, and a read-only mount or an ACL says no where they say yes.
bool CanCreateFileIn(const QString& folder);

// Creates the folder and any missing parent. Empty when it is there, otherwise the system's reason
// ("Permission denied", "Not a directory").
QString CreateFolder(const QString& path);
