#pragma once

#include <QString>

struct AppContext;

// What the windows show of the running task: the header boxes of the main window and the running
// rows of the task grid and the history grid.

// The header boxes with the task's name and "00:00:00".
void ShowRunningHeader(AppContext& context, const QString& taskName);
void HideRunningHeader(AppContext& context);

// The time since the running task started, recomputed from the clock, in the header and in the
// running rows of both grids (drawn in the running colours).
void ShowRunningTime(AppContext& context);
