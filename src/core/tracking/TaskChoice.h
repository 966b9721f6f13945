// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

// What the task panel has chosen, for the history's Add: the selected task with its own project,
// else the selected project alone (codes are 0 for none); and whether there is any project and
// any task to write an entry for.
struct TaskChoice {
    int TaskCode = 0;
    int CategoryCode = 0;
    bool HasProjectAndTask = false;
};
