// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/widgets/Theme.h"

#include <QColor>
#include <QMetaType>

// What a grid draws in a cell, asked from its model through roles. Besides these, the grid reads
// Qt's own roles: DisplayRole (a text, a button's caption, the text over a bar), ForegroundRole
// (the text's colour), CheckStateRole (a check box's state), DecorationRole (a picture button's
// picture) and TextAlignmentRole.
enum class CellKind { Text, CheckBox, Button, PictureButton, Bar };

struct BarColors {
    QColor bar = Theme::kBarFill;
    QColor rest = Theme::kBarRest;
    QColor textOverBar = Theme::kBarText;
    QColor textOverRest = Theme::kBarText;

    bool operator==(const BarColors&) const = default;
};

Q_DECLARE_METATYPE(BarColors)

namespace GridRole {
// CellKind as an int; a cell without it is text.
constexpr int Kind = Qt::UserRole + 1;
// A button's designed size (QSize), scaled with the system font when drawn.
constexpr int ButtonSize = Qt::UserRole + 2;
// A bar's length as a percentage, 0..100.
constexpr int BarPercent = Qt::UserRole + 3;
// BarColors; the default ones when absent.
constexpr int BarColors = Qt::UserRole + 4;
// The text's point size (qreal); the grid's font when absent.
constexpr int PointSize = Qt::UserRole + 5;
// What a header click sorts by: cells with a key by their keys, after the cells without one,
// which sort by their texts.
constexpr int SortKey = Qt::UserRole + 6;
} // namespace GridRole
