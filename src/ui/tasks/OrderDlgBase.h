// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/models/OrderModel.h"

#include <QDialog>

struct AppContext;
class Grid;
class OrderModel;
class QLabel;
class QPushButton;

// What the two order dialogs share: they list the rows of one of the panel's grids, each with an
// Up and a Down button; the user moves rows one place at a time, and Apply stores the order shown
// as 1, 2, 3 ... from the top. Nothing is written before Apply; Escape does nothing.
class TOrderDlgBase : public QDialog {
    Q_OBJECT
public:
    void btApplyClick();
    void btCloseClick();

    // How one of the twins differs from the other.
    struct Design {
        const char* objectName;
        const char* gridName;
        QString caption;
        const char* captionKey;
        QString nameHeader;
        const char* nameHeaderKey;
        int clientHeight;
        int buttonsTop;
    };

protected:
    // The names in the order the panel shows them.
    TOrderDlgBase(AppContext& context, QVector<NamedCode> names, const Design& design, QWidget* parent);

    // The Up column moves the row (counted from 0) up, Down down; a row already at that end stays.
    void MoveRowByButton(int col, int row);
    // Stores the codes' order as 1, 2, 3 ... all or nothing.
    virtual void WriteSortOrders(const QVector<int>& codesInOrder) = 0;

    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

    AppContext& m_context;
    Grid* m_grid = nullptr;

private:
    void BuildLayout();
    void FormCreate();
    void ApplyLanguage();
    void FormShow();

    QVector<NamedCode> m_names;
    OrderModel* m_order = nullptr;
    Design m_design;
    QLabel* panTitle = nullptr;
    QPushButton* btApply = nullptr;
    QPushButton* btClose = nullptr;
};
