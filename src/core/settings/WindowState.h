// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QMap>
#include <QMargins>
#include <QRect>
#include <QString>

// Where the main window was and the sizes the user gave its parts, kept for the next start in a
// state file of its own beside the settings file (whose format is fixed). It is only a comfort:
// a missing or damaged file, or a damaged value in it, is ignored without a word.
struct WindowState {
    QRect normalGeometry; // the window's inside in its normal state; invalid when none was read
    QMargins frame; // the window frame's width on each side, from the last run
    bool maximized = false;
    // Splitter sizes and column widths, by the objectName of their widget.
    QMap<QString, QList<int>> sizes;
    // The columns the user hid, by the objectName of their grid.
    QMap<QString, QList<int>> hiddenColumns;
};

// The state file, in the settings file's folder.
QString WindowStateFilePath(const QString& setupRoot);

WindowState ReadWindowState(const QString& path);
// False when the file could not be written; nobody is told.
bool WriteWindowState(const WindowState& state, const QString& path);

// Where a window whose outer rectangle was `wanted` goes on the screens there are now, given
// their available areas: onto the screen that shows most of it, else centred on the primary
// screen's area; shrunk to fit that area, and moved until it lies wholly inside it.
QRect PlaceOnScreens(const QRect& wanted, const QList<QRect>& areas, const QRect& primaryArea);
