// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

class IniDocument;

// The bounds of TSetupInfo::AwayMinutes, and what a missing or unreadable value gives.
constexpr int kMinAwayMinutes = 1;
constexpr int kMaxAwayMinutes = 240;
constexpr int kDefaultAwayMinutes = 10;

// The user settings, kept in AppPath/SETUP/setup.ini, section "Setup", and what the program
// remembers of the autostart entry.
struct TSetupInfo {
    bool AutoStart = true; // start at logon, through the launcher's autostart entry
    bool StopWatch = true; // open the stopwatch when the main window goes to the tray
    // The program's autostart entry was there when the program last looked (key AutoStartEntry): an
    // entry gone since then was deleted by the desktop's settings, which is how they switch it off.
    bool AutoStartEntry = false;
    // Away time (keys AskAboutAway, AwayMinutes, SuspendLockAway): ask, once the user is back,
    // whether time away of at least AwayMinutes (1 to 240) while a task was timed was work;
    // SuspendLockAway counts a sleep or a locked session as away, besides a lack of input.
    bool AskAboutAway = true;
    int AwayMinutes = kDefaultAwayMinutes;
    bool SuspendLockAway = true;
    // Keep the tray icon shown while the main window is open too (key KeepTrayIcon), so that its
    // menu is always one click away; off, the icon shows only while the window is in the tray.
    bool KeepTrayIcon = false;

    bool operator==(const TSetupInfo&) const = default;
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

// Reads the settings; a missing or unreadable file, or a missing key, gives the defaults of
// TSetupInfo. Each value is read as ReadProfileInt; an AwayMinutes outside its bounds gives the
// nearer bound.
TSetupInfo ReadSetup(const QString& iniPath);

// At start-up: brings the autostart entry in line with setup.AutoStart, keeping a switch-off made in
// the desktop's settings. When the entry that the program wrote has been deleted since, the user
// switched autostart off that way: setup.AutoStart becomes false and no entry is written. What
// changed is written to the settings file at iniPath; errors are ignored (Apply in the preferences
// reports them).
void SyncAutoStart(TSetupInfo& setup, const QString& appPath, const QString& iniPath);

// The user's choice in the preferences: writes the entry, switched on even where the desktop's
// settings had switched it off, or removes it, and notes in setup.AutoStartEntry whether it is
// there. Errors are ignored.
void ApplyAutoStart(TSetupInfo& setup, const QString& appPath);

// Writes AutoStart, StopWatch, AutoStartEntry, AskAboutAway ("1" or "0"), AwayMinutes (the number),
// SuspendLockAway and KeepTrayIcon ("1" or "0"), in this order, keeping every other line of the
// file. Throws FileError, naming the file, when it cannot be written.
void WriteSetup(const TSetupInfo& setup, const QString& iniPath);

// One value of section "Setup"; nothing when the file or the key is missing.
std::optional<QString> ReadSetupValue(const QString& iniPath, const QString& key);

// Sets one value of section "Setup", keeping every other line. Throws FileError as WriteSetup.
void WriteSetupValue(const QString& iniPath, const QString& key, const QString& value);
