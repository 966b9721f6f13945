// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

// What one run of the velorin command printed and returned.
struct LauncherResult {
    int exitCode = -1;
    QString out;
    QString err;
};

// Copies the built launcher (VelorinMain) into the app folder, where it finds DATA/ beside it.
QString CopyLauncherInto(const QString& appFolder);

// Runs the launcher with the arguments in an environment of the test's own: C locale, no session
// bus unless one is set in extra, a private lock folder.
LauncherResult RunLauncher(
    const QString& launcher, const QStringList& arguments, const QProcessEnvironment& extra = QProcessEnvironment());
