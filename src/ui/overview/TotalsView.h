// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/PeriodRows.h"

#include <QWidget>

class QComboBox;
class QLabel;
class QPushButton;
class QTreeView;
class TotalsModel;

// The overview's "Totals" page: the period switch, export and copy buttons, and the tree of
// projects and tasks against the periods. It shows what it is given; the panel fills it.
class TotalsView : public QWidget {
    Q_OBJECT
public:
    explicit TotalsView(QWidget* parent);

    TotalsPeriod Period() const;
    TotalsModel& Model() { return *m_model; }
    // Shows the model's table with every project open and the columns fitted to their texts.
    void ShowTable();
    void SetCaptions(const QString& period, const QStringList& periodNames, const QString& exportCaption,
        const QString& copyCaption);

    QComboBox* cbTotalsPeriod = nullptr;
    QPushButton* btTotalsExport = nullptr;
    QPushButton* btTotalsCopy = nullptr;
    QTreeView* gridTotals = nullptr;

signals:
    void periodChanged();

private:
    QWidget* BuildBar();

    TotalsModel* m_model = nullptr;
    QLabel* lblTotalsPeriod = nullptr;
};
