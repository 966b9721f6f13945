// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/Durations.h"
#include "ui/grid/GridRoles.h"
#include "ui/models/RowTable.h"
#include "ui/models/RunningTotals.h"

// A grid model with a column of totals drawn as bars, of which one row may be running: the task
// list's day totals and the history's durations. The tick sets the running time here, which
// changes the running row's bar cell, or the whole bar column when the longest total changed.
template <class Row> class RunningRowTable : public RowTable<Row> {
public:
    RunningRowTable(QStringList headers, int barColumn, QObject* parent)
        : RowTable<Row>(std::move(headers), parent)
        , m_barColumn(barColumn)
    { }

    void SetRunningElapsed(qint64 elapsedMs)
    {
        const int row = m_totals.RunningRow();
        if (row < 0)
            return;
        if (m_totals.SetElapsed(elapsedMs)) {
            EmitBarsChanged();
            return;
        }
        const QModelIndex cell = this->index(row, m_barColumn);
        emit this->dataChanged(cell, cell);
    }
    // The total shown, the running time included.
    qint64 TotalMs(int row) const { return m_totals.TotalMs(row, StoredMs(row)); }

protected:
    // The rows of a listing.
    void SetRows(QVector<Row> rows)
    {
        this->beginResetModel();
        this->m_rows = std::move(rows);
        Remeasure();
        this->endResetModel();
    }
    // A bar cell of the row: its total against the longest, in the given BarColors (none for the
    // grid's own).
    QVariant BarCell(int row, int role, const QVariant& colors) const
    {
        switch (role) {
        case Qt::DisplayRole:
            return DurationText(TotalMs(row));
        case GridRole::Kind:
            return int(CellKind::Bar);
        case GridRole::BarPercent:
            return m_totals.Percent(row, StoredMs(row));
        case GridRole::BarColors:
            return colors;
        default:
            return {};
        }
    }
    // The row's total as stored, in whole seconds.
    virtual qint64 StoredMs(int row) const = 0;
    // The running row, or -1.
    virtual int FindRunningRow() const = 0;

    bool IsRunningRow(int row) const { return row == m_totals.RunningRow(); }
    // After the rows or which of them runs changed.
    void Remeasure()
    {
        m_totals.Measure(this->rowCount(), FindRunningRow(), [this](int row) { return StoredMs(row); });
    }
    // A run started or stopped: it counts from no time, and every bar is drawn anew.
    void RestartRunning()
    {
        m_totals.SetElapsed(0);
        Remeasure();
        EmitBarsChanged();
    }
    void Reorder(const QList<int>& oldRowAt) override
    {
        RowTable<Row>::Reorder(oldRowAt);
        Remeasure();
    }

private:
    void EmitBarsChanged()
    {
        if (this->rowCount() > 0)
            emit this->dataChanged(this->index(0, m_barColumn), this->index(this->rowCount() - 1, m_barColumn));
    }

    int m_barColumn;
    RunningTotals m_totals;
};
