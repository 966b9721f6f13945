// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The tray icon's four animation frames, 16 by 16 points (with 2x pictures): a small gold
// stopwatch whose hand turns a quarter turn from one frame to the next.
constexpr int kTrayFrameCount = 4;
QIcon TrayIconFrame(int index);
