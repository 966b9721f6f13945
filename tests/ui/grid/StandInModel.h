// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/grid/GridRoles.h"

#include <QStandardItemModel>

// A model for driving a grid without a panel: each cell is an item that carries the roles the
// grid draws from, as a panel's model gives them.
class StandInModel : public QStandardItemModel {
public:
    explicit StandInModel(const QStringList& headers);

    // What a panel's reload does: the rows are given anew.
    void Reset();

    static QStandardItem* Text(const QString& text, const QColor& color = {});
    static QStandardItem* CheckBox(bool checked);
    static QStandardItem* Button(const QString& caption, QSize size);
    static QStandardItem* PictureButton(const QIcon& picture, QSize size);
    static QStandardItem* Bar(int percent, const QString& text, const BarColors& colors = {});
};
