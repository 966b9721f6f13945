// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/totals/TotalsTable.h"

#include <QAbstractItemModel>
#include <QVector>

// The overview's totals as a tree: each project a top row with its tasks under it, and a last top
// row that sums every project. Column 0 is the name, then one column per period, then the line's
// total. Durations are shown with all their hours ("26:30:00"); a cell without time is empty.
class TotalsModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit TotalsModel(QObject* parent = nullptr);

    void SetTable(TotalsTable table);
    const TotalsTable& Table() const { return m_table; }
    // The header of the name column and the name of the last row.
    void SetCaptions(const QString& nameHeader, const QString& total);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    struct Project {
        int line = 0; // the project's line in the table
        QVector<int> taskLines;
    };
    // The table's line of an index, or -1 for the last row's sums.
    int LineOf(const QModelIndex& index) const;
    QVariant CellText(const QModelIndex& index) const;
    QVariant PeriodToolTip(int section) const;

    TotalsTable m_table;
    QVector<Project> m_projects;
    QString m_nameHeader;
    QString m_total;
};
