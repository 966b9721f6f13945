// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/models/RowTable.h"

#include <QIcon>

// A name with the code it stands for, in an order being changed.
struct NamedCode {
    int code = 0;
    QString name;
};

// The names of projects or tasks in the order being arranged, each with Up and Down buttons.
class OrderModel : public RowTable<NamedCode> {
    Q_OBJECT
public:
    enum Column { Name, Up, Down, ColumnCount };

    OrderModel(const QString& nameHeader, QIcon up, QIcon down, QObject* parent = nullptr);

    void SetNames(QVector<NamedCode> names);
    // The row ends up at 'to', the rows between shifting by one; false when either is outside.
    bool Move(int from, int to);
    QVector<int> CodesInOrder() const;

protected:
    QVariant CellData(int row, int col, int role) const override;

private:
    QIcon m_up;
    QIcon m_down;
};
