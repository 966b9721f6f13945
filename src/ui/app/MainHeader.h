// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QFrame;
class QLabel;
class QWidget;

// The band across the top of the main window: logo, title, and the two boxes that show the task
// being timed and its running duration (hidden while nothing is timed).
struct MainHeader {
    QFrame* panHeader = nullptr;
    QLabel* lblHeader = nullptr;
    QFrame* panTaskName = nullptr;
    QLabel* lblTaskInProgress = nullptr;
    QLabel* lblTaskName = nullptr;
    QFrame* panDurationTime = nullptr;
    QLabel* lblDuration = nullptr;
    QLabel* lblDurationTime = nullptr;
};

MainHeader BuildMainHeader(QWidget* parent);
