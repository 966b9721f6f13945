// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "core/store/StoreChanges.h"
#include "core/store/uDataBase.h"
#include "core/tracking/TimingSession.h"
#include "support/TempAppFolder.h"

#include <QPoint>
#include <QWidget>

#include <memory>

class Grid;
class TfrmTaskList;

// An app folder with its own store and language table, and a context for the panel and the
// dialogs; no main window and no history panel.
struct TasksFixture {
    explicit TasksFixture(TempAppFolder::Languages languages = TempAppFolder::Languages::Shipped);

    // Codes as the store gives them: 1, 2, 3 ... in the order of adding. A task is given its code
    // as its SortOrder, so that the panel lists the tasks in the order they were added.
    int AddProject(const QString& name, bool ticked = true, const QString& color = QStringLiteral("clBlack"));
    int AddTask(const QString& name, int projectCode);
    // A time entry of the task that starts at the given moment and lasts the given seconds.
    void AddEntry(int taskCode, const QDateTime& start, qint64 seconds);

    // A panel shown offscreen and filled as at start-up.
    std::unique_ptr<TfrmTaskList> ShowPanel();

    TempAppFolder app;
    TTranslationList translation;
    TVelorinDataBase dataBase;
    TimingSession timing{ dataBase };
    AppContext context;
};

// The centre of a grid cell, for clicks on the grid's viewport.
// Rows count from 0, as the grid's model counts them.
QPoint CellCentre(const Grid& grid, int col, int row);
void ClickCell(Grid& grid, int col, int row);
void DoubleClickCell(Grid& grid, int col, int row);

// The names of a grid's data rows in one column, from the top.
QStringList ColumnTexts(const Grid& grid, int col);

template <class T> T* Child(const QWidget& parent, const char* name)
{
    return parent.findChild<T*>(QLatin1String(name));
}
