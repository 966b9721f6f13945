// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/grid/GridRoles.h"

#include <QColor>
#include <QIcon>
#include <QSize>
#include <QString>

class QModelIndex;

// A cell as the grid draws it, read from its model's roles once per paint.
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

    static GridCell Of(const QModelIndex& index);
};
