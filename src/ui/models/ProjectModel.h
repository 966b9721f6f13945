// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"
#include "ui/models/RowTable.h"

// The projects with their tick boxes: a ticked project's tasks are listed. Each name is drawn in
// its project's colour.
class ProjectModel : public RowTable<CategoryRow> {
    Q_OBJECT
public:
    enum Column { Tick, Name, ColumnCount };

    explicit ProjectModel(QObject* parent = nullptr);

    // The tick box takes a new state through Qt::CheckStateRole.
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    void SetProjects(QVector<CategoryRow> projects);
    void SetTicked(int row, bool ticked);
    QVector<int> TickedCodes() const;

protected:
    QVariant CellData(int row, int col, int role) const override;
};
