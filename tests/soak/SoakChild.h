// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

struct SoakChildArgs {
    QString appPath;
    QString journalPath;
    qint64 realEpochMs = 0;
    qint64 programBaseMs = 0;
    double speed = 1;
    quint32 seed = 0;
    // Empties each sign of life as soon as it is written, as a failed write once left it, so that
    // the soak can show that it notices.
    bool wipeSignOfLife = false;
};

// The real main window over appPath, acting at random (starts, stops and switches through the task
// grid's cells, finished entries through the store) until it is killed. Every committed fact goes
// to the journal.
int RunSoakChild(int argc, char** argv, const SoakChildArgs& args);
