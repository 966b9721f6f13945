// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"

#include <QMetaType>

// Column numbers of the panel's two grids; the order dialogs, the history panel, the stopwatch and
// the tray menu read the same cells.

namespace CategoryCol {
constexpr int Tick = 0;
constexpr int Name = 1;
constexpr int Code = 2; // hidden
constexpr int FontColor = 3; // hidden: the colour text as stored
constexpr int Count = 4;
} // namespace CategoryCol

namespace TaskCol {
constexpr int Name = 0;
constexpr int Start = 1;
constexpr int Stop = 2;
constexpr int Total = 3;
constexpr int Code = 4; // hidden
constexpr int CategoryCode = 5; // hidden
constexpr int DurationTime = 6; // hidden: the day's stored total in whole seconds
constexpr int Count = 7;
} // namespace TaskCol

// The record behind a task row: the task, its project's colour text and the day's stored total
// in milliseconds. The hidden columns are filled from it and never read back.
struct TaskLine {
    TaskRow task;
    QString colorText;
    qint64 dayMs = 0;
};

Q_DECLARE_METATYPE(TaskLine)
Q_DECLARE_METATYPE(CategoryRow)
