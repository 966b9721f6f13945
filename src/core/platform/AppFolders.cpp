// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/AppFolders.h"

#include <QFile>
#include <QStandardPaths>
#include <QTemporaryFile>

#include <filesystem>
#include <system_error>

namespace {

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

AppFolders ChooseAppFolders(const QString& programFolder, bool programFolderWritable)
{
    return programFolderWritable ? FoldersBeside(programFolder) : FoldersOfUser(programFolder);
}

AppFolders AppFoldersFor(const QString& programFolder)
{
    return ChooseAppFolders(programFolder, CanCreateFileIn(programFolder));
}

bool CanCreateFileIn(const QString& folder)
{
    QTemporaryFile probe(folder + QStringLiteral("/.velorin-write-test-XXXXXX"));
    return probe.open(); // removed again when probe goes
}

QString CreateFolder(const QString& path)
{
    std::error_code error;
    std::filesystem::create_directories(QFile::encodeName(path).toStdString(), error);
    return error ? QString::fromStdString(error.message()) : QString();
}
