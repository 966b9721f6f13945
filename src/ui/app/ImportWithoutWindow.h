// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// `velorin import FILE [--dry-run] [--project-from-tag]`, which the launcher hands to this program
// as `Velorin <launch word> --import FILE [--dry-run] [--project-from-tag]`: the import without a
// window, on the store's own code.

// True when the arguments after the launch word ask for the import.
bool IsImportRun(int argc, char** argv);

// Takes the two instance locks (refusing while the window runs), opens the store, reads and plans
// the file and prints the preview; without --dry-run then writes it after a backup and prints
// what was added. Returns the exit code: 0 done, 1 failed (the reason on stderr), 2 wrong usage.
int RunImportCommand(int argc, char** argv);
