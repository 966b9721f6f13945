// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/ModalWatcher.h"
#include "support/TempAppFolder.h"
#include "ui/app/uMain.h"

#include <QDialog>

#include <functional>
#include <memory>

class Grid;
class TfrmTaskList;
class TfrmTaskLog;

// A whole main window over its own app folder, shown as at start-up, with the program's clock held
// still. Unless told otherwise the store holds project "Alpha" (code 1) with the tasks "Write" (1)
// and "Read" (2), and project "Beta" (2) with "Ship" (3).
class TimingWindow {
public:
    using Seed = std::function<void(TVelorinDataBase&)>;
    static void TwoProjects(TVelorinDataBase& dataBase);

    explicit TimingWindow(const QDateTime& now, const Seed& seed = TwoProjects);
    ~TimingWindow();

    TfrmMain& Main() { return *m_window; }
    AppContext& Context() { return m_window->Context(); }
    TimingSession& Timing() { return m_window->Timing(); }
    TfrmTaskList& TaskList();
    TfrmTaskLog& TaskLog();
    Grid& TaskGrid();
    Grid& HistoryGrid();
    template <class T> T* Find(const char* name) { return m_window->findChild<T*>(QLatin1String(name)); }

    // Clicks the Start or Stop cell of the task's row in the task grid, where the button is drawn.
    void ClickStart(const QString& taskName);
    void ClickStop(const QString& taskName);
    // Moves the clock on and lets one tick run.
    void Tick(qint64 ms);
    QString HeaderTime() const;
    QString HeaderTask() const;
    bool HeaderShown() const;

    // Every entry in the store, in the order they were written.
    QVector<TaskLogRow> Entries();
    // Runs a statement on the store's own connection, to inject a fault.
    void Execute(const QString& sql);

    FakeClock clock;
    TempAppFolder app;
    TVelorinDataBase dataBase;

private:
    void ClickTaskCell(const QString& taskName, int col);

    std::unique_ptr<TfrmMain> m_window;
};
