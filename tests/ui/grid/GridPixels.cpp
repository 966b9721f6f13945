// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GridPixels.h"

#include "ui/grid/Grid.h"

#include <cstdlib>

// Reads back what a grid has drawn: a snapshot gives the image, a cell's rectangle gives the area,
// and two scans of that area compare each pixel with a background colour.
QImage Snapshot(Grid& grid)
{
    return grid.viewport()->grab().toImage();
}

QRect CellRect(const Grid& grid, int col, int row)
{
    return grid.visualRect(grid.model()->index(row, col));
}

int ColorDistance(const QColor& a, const QColor& b)
{
    return std::max({ std::abs(a.red() - b.red()), std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue()) });
}

QRect InkBounds(const QImage& image, const QRect& area, const QColor& background)
{
    QRect bounds;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // One channel has to be more than 32 off: a difference of 32 is still background, 33
            // is ink. Without any ink the bounds stay a null rectangle.
            if (ColorDistance(image.pixelColor(x, y), background) > 32)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

QColor StrongestInk(const QImage& image, const QRect& area, const QColor& background)
{
    QColor strongest = background;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // On a tie the earlier pixel stays; an area without ink gives back the background.
            if (ColorDistance(pixel, background) > ColorDistance(strongest, background))
                strongest = pixel;
        }
    }
    return strongest;
}
