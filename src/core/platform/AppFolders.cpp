// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/AppFolders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

// Works out where the program's files go: beside the program, or in the user's own data,
// configuration and cache folders. AppFoldersFor decides from IsInstalledProgram and
// CanCreateFileIn, and ChooseAppFolders turns that answer into paths. The chosen roots are not
// created on the way; CreateFolder does that separately.
QString UserFolder(QStandardPaths::StandardLocation location)
{
    return QStandardPaths::writableLocation(location) + QStringLiteral("/velorin");
}

} // namespace

AppFolders FoldersBeside(const QString& programFolder)
{
    return { programFolder, programFolder, programFolder, programFolder };
}

AppFolders FoldersOfUser(const QString& programFolder)
{
    return { programFolder, UserFolder(QStandardPaths::GenericDataLocation),
        UserFolder(QStandardPaths::GenericConfigLocation), UserFolder(QStandardPaths::GenericCacheLocation) };
}

AppFolders ChooseAppFolders(const QString& programFolder, bool besideProgram)
{
    return besideProgram ? FoldersBeside(programFolder) : FoldersOfUser(programFolder);
}

AppFolders AppFoldersFor(const QString& programFolder)
{
    // The installed case asks no write: a probe file would land in /usr when root runs the program.
    return ChooseAppFolders(programFolder, !IsInstalledProgram(programFolder) && CanCreateFileIn(programFolder));
}

bool IsInstalledProgram(const QString& programFolder)
{
    // Cleaning works on the text alone: "/usr/" becomes "/usr" and matches the prefix, but links
    // are not followed.
    const QString path = QDir::cleanPath(programFolder);
    // The slash added to the prefix keeps "/usrlocal/velorin" from counting as "/usr", while
    // "/usr/bin" still does.
    for (const QString& prefix : { QStringLiteral("/usr"), QStringLiteral("/opt") })
        if (path == prefix || path.startsWith(prefix + QLatin1Char('/')))
            return true;
    return QFileInfo::exists(path + QLatin1Char('/') + QLatin1String(InstalledMarkerName));
}

bool CanCreateFileIn(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.velorin-write-test-XXXXXX"));
    return probe.open(); // removed again when probe goes
}

QString CreateFolder(const QString& path)
{
    std::error_code error;
    // With the error_code argument a failure is reported instead of thrown; a folder that already
    // exists leaves error clear.
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    return error ? QString::fromStdString(error.message()) : QString();
}
