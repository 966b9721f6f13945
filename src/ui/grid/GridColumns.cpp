// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The columns the user may hide, and the menu that hides and shows them.
#include "ui/grid/Grid.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QMenu>

void Grid::SetHideableColumns(const QList<int>& columns)
{
    m_hideableColumns = columns;
    QHeaderView* header = horizontalHeader();
    header->setContextMenuPolicy(columns.isEmpty() ? Qt::DefaultContextMenu : Qt::CustomContextMenu);
    disconnect(header, &QHeaderView::customContextMenuRequested, this, nullptr);
    connect(header, &QHeaderView::customContextMenuRequested, this,
        [this, header](const QPoint& position) { ShowColumnMenu(header->mapToGlobal(position)); });
}

void Grid::SetColumnShown(int col, bool shown)
{
    setColumnHidden(col, !shown);
    KeepStretchColumnReadable();
}

void Grid::contextMenuEvent(QContextMenuEvent* event)
{
    // From the keyboard only: a right click on a row is not about the columns.
    if (event->reason() != QContextMenuEvent::Keyboard || m_hideableColumns.isEmpty()) {
        QTableView::contextMenuEvent(event);
        return;
    }
    ShowColumnMenu(horizontalHeader()->mapToGlobal(QPoint(0, horizontalHeader()->height())));
    event->accept();
}

void Grid::ShowColumnMenu(const QPoint& globalPosition)
{
    if (!model())
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("mnuGridColumns"));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    for (int col : m_hideableColumns) {
        // Header texts come from the language files: an "&" in them is shown, not a shortcut.
        QString text = model()->headerData(col, Qt::Horizontal).toString();
        QAction* item = menu->addAction(text.replace(QLatin1Char('&'), QLatin1String("&&")));
        item->setObjectName(QStringLiteral("actColumn%1").arg(col));
        item->setCheckable(true);
        item->setChecked(!isColumnHidden(col));
        connect(item, &QAction::toggled, this, [this, col](bool shown) { SetColumnShown(col, shown); });
    }
    menu->popup(globalPosition);
}
