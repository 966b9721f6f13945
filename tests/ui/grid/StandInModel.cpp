// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "StandInModel.h"

namespace {

// Builds the cells of a test grid as standard items: this helper sets an item's text and kind, and
// each factory adds the roles its kind needs. The items belong to nobody until the caller puts
// them into a model, which then owns them.
QStandardItem* OfKind(CellKind kind, const QString& text = {})
{
    auto* item = new QStandardItem(text);
    item->setData(int(kind), GridRole::Kind);
    return item;
}

} // namespace

StandInModel::StandInModel(const QStringList& headers)
{
    setHorizontalHeaderLabels(headers);
}

void StandInModel::Reset()
{
    // Changes no row; views are only told to read everything anew, which also drops their
    // selection.
    beginResetModel();
    endResetModel();
}

QStandardItem* StandInModel::Text(const QString& text, const QColor& color)
{
    QStandardItem* item = OfKind(CellKind::Text, text);
    // The default colour is invalid, and then the role stays unset.
    if (color.isValid())
        item->setData(color, Qt::ForegroundRole);
    return item;
}

QStandardItem* StandInModel::CheckBox(bool checked)
{
    QStandardItem* item = OfKind(CellKind::CheckBox);
    item->setData(checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
    return item;
}

QStandardItem* StandInModel::Button(const QString& caption, QSize size)
{
    QStandardItem* item = OfKind(CellKind::Button, caption);
    item->setData(size, GridRole::ButtonSize);
    return item;
}

QStandardItem* StandInModel::PictureButton(const QIcon& picture, QSize size)
{
    QStandardItem* item = OfKind(CellKind::PictureButton);
    item->setData(picture, Qt::DecorationRole);
    item->setData(size, GridRole::ButtonSize);
    return item;
}

QStandardItem* StandInModel::Bar(int percent, const QString& text, const BarColors& colors)
{
    QStandardItem* item = OfKind(CellKind::Bar, text);
    item->setData(percent, GridRole::BarPercent);
    // A type of our own has to be wrapped with fromValue, and is read back as the same type.
    item->setData(QVariant::fromValue(colors), GridRole::BarColors);
    return item;
}
