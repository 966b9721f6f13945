// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/widgets/Theme.h"

#include <QColor>
#include <QIcon>
#include <QMetaType>
#include <QSize>
#include <QString>
#include <QVariant>

enum class CellKind { Text, CheckBox, Button, PictureButton, Bar };

struct BarColors {
    QColor bar = Theme::kBarFill;
    QColor rest = Theme::kBarRest;
    QColor textOverBar = Theme::kBarText;
    QColor textOverRest = Theme::kBarText;

    bool operator==(const BarColors&) const = default;
};

// One cell of a grid row. Its text is also a button's caption and the text drawn over a bar; a
// row moved or sorted takes every field with it.
struct GridCell {
    QString text;
    CellKind kind = CellKind::Text;
    bool checked = false;
    QSize buttonSize;
    QIcon picture;
    int barValue = 0;
    BarColors barColors;
    QColor fontColor; // invalid: the grid's text colour
    qreal pointSize = 0; // 0: the grid's font size
    QVariant sortKey; // when set, a header-click sort compares it instead of the text
};

Q_DECLARE_METATYPE(GridCell)
