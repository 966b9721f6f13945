// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/TimingWindow.h"

#include "ui/grid/Grid.h"
#include "ui/history/uTaskLog.h"
#include "ui/models/TaskListModel.h"
#include "ui/tasks/uTaskList.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <memory>

// Runs the real main window on a throwaway store and a clock that moves only when told, and lets a
// test act as the user does: click a task's Start or Stop cell, let time pass, then read the
// header or the stored entries. The store is seeded after the window is constructed and before it
// is shown. Widgets are found by object name, so renaming one in the program breaks the lookups
// here.
void TimingWindow::TwoProjects(TVelorinDataBase& dataBase)
{
    dataBase.InsertCategory(QStringLiteral("Alpha"), QStringLiteral("clBlack"));
    dataBase.InsertCategory(QStringLiteral("Beta"), QStringLiteral("clNavy"));
    // The project codes 1 and 2 are written out, which holds only on a store that had no projects
    // before.
    dataBase.InsertTaskList(QStringLiteral("Write"), 1);
    dataBase.InsertTaskList(QStringLiteral("Read"), 1);
    dataBase.InsertTaskList(QStringLiteral("Ship"), 2);
}

TimingWindow::TimingWindow(const QDateTime& now, const Seed& seed)
    : clock(now)
{
    // Another program's lock fails a write after a tenth of a second instead of one and a half.
    dataBase.Session().SetBusyTimeoutMs(100);
    m_window = std::make_unique<TfrmMain>(dataBase, app.Path());
    // The window opens the store; what it lists at its first show must be there before.
    if (seed)
        seed(dataBase);
    m_window->show();
}

// m_window is declared last and so destroyed first, while the database, folder and clock it works
// with still exist.
TimingWindow::~TimingWindow() = default;

TfrmTaskList& TimingWindow::TaskList()
{
    return *Find<TfrmTaskList>("frmTaskList");
}

TfrmTaskLog& TimingWindow::TaskLog()
{
    return *Find<TfrmTaskLog>("frmTaskLog");
}

Grid& TimingWindow::TaskGrid()
{
    return *TaskList().gridTaskList;
}

Grid& TimingWindow::HistoryGrid()
{
    return *TaskLog().gridTaskLog;
}

void TimingWindow::ClickTaskCell(const QString& taskName, int col)
{
    Grid& grid = TaskGrid();
    // FindRow searches the model's lines, so the task must be listed at the moment; a negative row
    // means that it is not.
    const int row = TaskList().Tasks().FindRow([&](const TaskLine& line) { return line.task.name == taskName; });
    // A failed check leaves only this method: the test is marked as failed, but the caller carries
    // on without the click.
    QVERIFY2(row >= 0, qPrintable(taskName));
    const QRect cell = grid.visualRect(grid.model()->index(row, col));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
}

void TimingWindow::ClickStart(const QString& taskName)
{
    ClickTaskCell(taskName, TaskListModel::Start);
}

void TimingWindow::ClickStop(const QString& taskName)
{
    ClickTaskCell(taskName, TaskListModel::Stop);
}

void TimingWindow::Tick(qint64 ms)
{
    // The clock moves first, so that the tick sees the new time. The tick is called directly,
    // without waiting for the timer: Tick(60000) makes one tick that finds a whole minute gone,
    // not sixty ticks.
    clock.Advance(ms);
    m_window->Timing().Tick();
}

QString TimingWindow::HeaderTime() const
{
    return m_window->findChild<QLabel*>(QStringLiteral("lblDurationTime"))->text();
}

QString TimingWindow::HeaderTask() const
{
    return m_window->findChild<QLabel*>(QStringLiteral("lblTaskName"))->text();
}

bool TimingWindow::HeaderShown() const
{
    // isVisible is true only when the parents are visible too, so this also needs the window to be
    // shown.
    return m_window->findChild<QFrame*>(QStringLiteral("panTaskName"))->isVisible()
        && m_window->findChild<QFrame*>(QStringLiteral("panDurationTime"))->isVisible();
}

QVector<TaskLogRow> TimingWindow::Entries()
{
    QVector<TaskLogRow> rows = dataBase.TaskLogsStartingFrom(At(2000, 1, 1));
    // Codes grow with each insert, so sorting by code gives the order of writing, even where an
    // entry written later has an earlier start.
    std::sort(rows.begin(), rows.end(), [](const TaskLogRow& a, const TaskLogRow& b) { return a.code < b.code; });
    return rows;
}

void TimingWindow::Execute(const QString& sql)
{
    QSqlQuery query(dataBase.Session().Database());
    // QFAIL returns from this method only; the calling test is marked as failed but goes on.
    if (!query.exec(sql))
        QFAIL(qPrintable(query.lastError().text()));
}
