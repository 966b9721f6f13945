// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The per-user autostart entry that names the launcher, so that the desktop starts Velorin at logon.
// On Linux it is the XDG autostart file VelorinMain.desktop.
namespace Autostart {

// $XDG_CONFIG_HOME/autostart/VelorinMain.desktop, with ~/.config when the variable is unset.
QString EntryPath();

// The launcher's path inside the app folder.
QString LauncherPath(const QString& appPath);

// The text of a new desktop entry whose Exec runs the launcher at launcherPath.
QString EntryText(const QString& launcherPath);

// The entry to write over an existing one (empty when there is none): Type, Name, Comment, Exec,
// TryExec, Icon and Terminal become ours; a switch-off by the user (Hidden=true,
// X-GNOME-Autostart-enabled=false) and every other line stay as they are. A text without a
// [Desktop Entry] group gives way to a new entry.
QString MergedEntryText(const QString& existing, const QString& launcherPath);

// Writes the entry when enabled (merged into the existing one, and only when that changes it),
// removes it otherwise. Errors are ignored: autostart is a comfort, never a reason to stop the
// program.
void Apply(bool enabled, const QString& appPath);

} // namespace Autostart
