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

// The whole file's check at a start whose open did not run it: on a read-only connection in a
// thread of its own, started once the start-up's own work is over, so that it neither delays the
// window nor holds its read of the file while the first clicks write. Damage found is reported
// at once with the offer to restore the newest backup. The check (objectName "storeCheck") belongs
// to owner, whose end stops it.
void CheckStoreAfterStart(AppContext& context, QObject* owner);
// How long after the window's creation the check starts, once the event loop runs.
constexpr int StoreCheckDelayMs = 1500;

// Takes the day's backup also while the program runs for days; the timer belongs to owner.
void KeepDailyBackups(AppContext& context, QObject* owner);
