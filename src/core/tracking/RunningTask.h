// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QString>

// The task being timed. At most one task is timed at a time.
struct TRunningTask {
    int TaskCode = 0;
    int TaskLogCode = 0; // its time entry, as the store wrote it
    QString TaskName;
    int CategoryCode = 0;
    QDateTime StartTime; // the moment timing started; the moment of the last stop while idle
};
