// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"

// Timewarrior's intervals, one a line in its monthly files ("2026-11.data"):
//   inc 20261103T210000Z - 20261104T003000Z # "Client Alpha" Review # "an annotation"
// Times are UTC; a line without an end is the interval still open. The first tag becomes the task
// under a project "Timewarrior", or with projectFromTag the first tag the project and the second
// the task. Further tags and annotations are dropped and counted.
struct TimewarriorOptions {
    bool projectFromTag = false;
};

// path: the data folder (or the folder above it, which holds "data") or one monthly file.
// Lines that do not parse are counted as unreadable and the rest read; a line number counts from
// 1 in its file, the files taken in the order of their months. Throws ImportError.
ImportSource ReadTimewarrior(const QString& path, const TimewarriorOptions& options = {});

// Whether the text reads as Timewarrior's: its first line that is not blank is an interval.
bool LooksLikeTimewarrior(const QByteArray& head);
