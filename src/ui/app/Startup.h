// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// True when the first argument is exactly the launch word that the launcher passes.
bool LaunchWordMatches(int argc, char** argv);

// The whole life of the program: the launch-word gate, the single instance, the three top-level
// objects, the message loop. Returns the exit code.
int RunVelorin(int argc, char** argv);

struct AppContext;
class QObject;

// Says which settings or language files are too large to be read; they count as missing.
void ReportOversizedFiles(const AppContext& context);

// Opens the database session at start-up. A lock that outlasts the start-up wait, and any other
// failure, is shown with the file and the reason and offers Retry or Cancel; a damaged file offers
// to restore the newest backup. Then takes the day's backup. False when the user gave up: the
// program then ends.
bool OpenStoreAtStartup(AppContext& context);

// Takes the day's backup also while the program runs for days; the timer belongs to owner.
void KeepDailyBackups(AppContext& context, QObject* owner);
