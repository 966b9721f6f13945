// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

// Where the main window first opens: its designed size, centred in the screen's available area,
// but never larger than that area and never with its title bar above it. frame is the room the
// window manager's frame takes around the window's own area.
QRect FirstWindowRect(QSize designed, const QRect& available, const QMargins& frame);

// Gives the window that place on its screen, with a frame guessed from the style's title bar.
void PlaceFirstWindow(QWidget& window, QSize designed);
