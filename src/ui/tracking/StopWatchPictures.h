// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/widgets/Theme.h"

#include <QColor>
#include <QPixmap>

// The stopwatch window's pictures, drawn in code at the screen's pixel ratio.

// The colour cut out of the face: where the face picture has it, the window is see-through.
inline constexpr QColor kStopWatchKeyColor = Theme::kWatchKey;

// The face, 232 by 57: a metal case around a light display for the task and the time, and two
// round wells for the buttons. keyed: the corners in the key colour at one pixel per point, the
// picture that shapes the window; otherwise the picture shown, at the given pixel ratio.
QPixmap StopWatchFace(qreal pixelRatio, bool keyed);

// The start button's pictures, 12 by 18: a green triangle; down is darker and one pixel lower.
QPixmap StartWatchPicture(qreal pixelRatio, bool down);
// The stop button's pictures, 12 by 15: a red square.
QPixmap StopWatchPicture(qreal pixelRatio, bool down);
