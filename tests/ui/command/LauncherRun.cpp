// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "LauncherRun.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>

// Copies the built launcher from VELORIN_APP_DIR into a test's folder and runs it there as a child
// process, returning its exit code and both output streams.
QString CopyLauncherInto(const QString& appFolder)
{
    const QString target = appFolder + QStringLiteral("/VelorinMain");
    // QFile::copy does not overwrite, so an older copy has to go first.
    QFile::remove(target);
    QFile::copy(qEnvironmentVariable("VELORIN_APP_DIR") + QStringLiteral("/VelorinMain"), target);
    QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
    return target;
}

LauncherResult RunLauncher(const QString& launcher, const QStringList& arguments, const QProcessEnvironment& extra)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    for (const char* name : { "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR", "LANG", "LC_MESSAGES" })
        environment.remove(QLatin1String(name));
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    environment.insert(
        QStringLiteral("VELORIN_LOCK_DIR"), QFileInfo(launcher).absolutePath() + QStringLiteral("/TEMP"));
    // Merged last, so a caller's values win over the removals and defaults above.
    environment.insert(extra);
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(launcher, arguments);
    // A run that hangs for a minute is killed and reported with exit code -1. The second wait lets
    // the process end before its status and output are read.
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished();
    }
    return { process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
        QString::fromUtf8(process.readAllStandardOutput()), QString::fromUtf8(process.readAllStandardError()) };
}
