// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// The per-user autostart entry that names the launcher, so that the desktop starts Velorin at logon.
// On Linux it is the XDG autostart file VelorinMain.desktop.
namespace Autostart {

// $XDG_CONFIG_HOME/autostart/VelorinMain.desktop, with ~/.config when the variable is unset.
QString EntryPath();

// The launcher's path inside the app folder.
QString LauncherPath(const QString& appPath);

// The text of a new desktop entry whose Exec runs the launcher at launcherPath.
QString EntryText(const QString& launcherPath);

// What the desktop does with the entry at logon.
enum class State {
    Missing, // there is no entry: a desktop's settings switch autostart off by deleting it
    On,
    SwitchedOff, // Hidden=true or X-GNOME-Autostart-enabled=false, or not a desktop entry at all
};
State EntryState();

// Whether a switch-off in the entry stays: at start-up it does; the user's own switch-on in the
// preferences clears it.
enum class Switch { KeepUsersChoice, On };

// The arguments of an Exec value, with the format's escapes and quoting undone.
QStringList ExecArguments(const QString& execValue);

// True when one of the Exec's arguments is the launcher, by its path, a link to it, or a name on
// the PATH: the user's own line ("env LANG=ko_KR.UTF-8 velorin") still starts the program.
bool ExecStartsLauncher(const QString& execValue, const QString& launcherPath);

// The entry to write over an existing one (empty when there is none): Type, Name, Comment, Exec,
// TryExec, Icon, Terminal and X-GNOME-Autostart-enabled become ours. Every other line stays as it
// is, and so do an Exec that still starts the launcher and, unless how is Switch::On, a switch-off
// by the user (Hidden=true, X-GNOME-Autostart-enabled=false). A text without a [Desktop Entry]
// group gives way to a new entry.
QString MergedEntryText(const QString& existing, const QString& launcherPath, Switch how = Switch::KeepUsersChoice);

// Writes the entry when enabled (merged into the existing one, and only when that changes it),
// removes it otherwise. Errors are ignored: autostart is a comfort, never a reason to stop the
// program.
void Apply(bool enabled, const QString& appPath, Switch how = Switch::KeepUsersChoice);

} // namespace Autostart
