#pragma once

#include <QString>

// The per-user autostart entry that names the launcher, so that the desktop starts Velorin at logon.
// On Linux it is the XDG autostart file VelorinMain.desktop.
namespace Autostart {

// $XDG_CONFIG_HOME/autostart/VelorinMain.desktop, with ~/.config when the variable is unset.
QString EntryPath();

// The launcher's path inside the app folder.
QString LauncherPath(const QString& appPath);

// The text of the desktop entry whose Exec runs the launcher at launcherPath.
QString EntryText(const QString& launcherPath);

// Writes the entry when enabled, removes it otherwise. Errors are ignored: autostart is a comfort,
// never a reason to stop the program.
void Apply(bool enabled, const QString& appPath);

} // namespace Autostart
