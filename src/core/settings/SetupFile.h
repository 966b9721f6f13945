// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class IniDocument;

// The two user settings, kept in AppPath/SETUP/setup.ini, section "Setup".
struct TSetupInfo {
    bool AutoStart = true; // start at logon, through the launcher's autostart entry
    bool StopWatch = true; // open the stopwatch when the main window goes to the tray
};

// AppPath/SETUP/setup.ini.
QString SetupFilePath(const QString& appPath);

// The integer a value starts with, as the profile functions read it: an optional sign, then
// hexadecimal digits after "0x"/"0X" or else decimal digits; whatever follows is ignored
// ("0 ;off" and "0abc" are 0). Nothing when the value does not start with a number.
std::optional<int> LeadingProfileInt(QStringView text);

// A key read as LeadingProfileInt; a missing key or a value without a leading number gives the
// default.
int ReadProfileInt(const IniDocument& doc, const QString& section, const QString& key, int defaultValue);

// Reads both settings; a missing or unreadable file gives the defaults (both true).
TSetupInfo ReadSetup(const QString& iniPath);

// Reads the settings into setup, then brings the autostart entry in line with them.
void LoadSetup(TSetupInfo& setup, const QString& appPath);

// Writes or removes the autostart entry as setup.AutoStart says; errors are ignored.
void ApplyAutoStart(const TSetupInfo& setup, const QString& appPath);

// Writes AutoStart and StopWatch ("1" or "0"), in this order, keeping every other line of the file.
// Throws FileError, naming the file, when it cannot be written.
void WriteSetup(const TSetupInfo& setup, const QString& iniPath);
