// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

class Grid;

// Looking at what a grid drew, with room for anti-aliased glyph edges.

// What the grid's cell area shows now.
QImage Snapshot(Grid& grid);
// A cell's place in the snapshot; rows count from 0, as the model counts them.
QRect CellRect(const Grid& grid, int col, int row);
// The largest difference of the three channels.
int ColorDistance(const QColor& a, const QColor& b);
// The bounds of the pixels in the area that differ from the background.
QRect InkBounds(const QImage& image, const QRect& area, const QColor& background);
// The pixel of the area that differs most from the background: the core of a glyph.
QColor StrongestInk(const QImage& image, const QRect& area, const QColor& background);
