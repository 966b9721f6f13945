// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/TaskListModel.h"

#include "core/tracking/Durations.h"
#include "ui/grid/GridRoles.h"

namespace {

// Supplies the cells of the task table: a coloured task name, two button cells and a bar for the
// day's total. A running task is remembered by its code and not by its row, so it can be looked up
// again after SetLines brings other rows. ShowRunning and AddStoppedRun change that code first and
// then call RestartRunning.
constexpr QSize kStartButtonSize(41, 20);
constexpr QSize kStopButtonSize(37, 20);

BarColors RunningBarColors()
{
    return { Theme::kRunning, Theme::kPaper, Theme::kPaper, Theme::kRunning };
}

// Answers only the roles a button cell has; the empty value for the others leaves them to the
// view's defaults.
QVariant ButtonCell(const QString& caption, QSize size, int role)
{
    switch (role) {
    case Qt::DisplayRole:
        return caption;
    case GridRole::Kind:
        return int(CellKind::Button);
    case GridRole::ButtonSize:
        return size;
    default:
        return {};
    }
}

} // namespace

TaskListModel::TaskListModel(QObject* parent)
    : RunningRowTable({ QStringLiteral("Task Name"), QStringLiteral("Start"), QStringLiteral("Stop"),
                          QStringLiteral("Total Duration") },
        Total, parent)
{
    for (int col : { Start, Stop, Total })
        SetColumnAlignment(col, Qt::AlignHCenter);
}

QVariant TaskListModel::CellData(int row, int col, int role) const
{
    const TaskLine& line = m_rows[row];
    switch (col) {
    case Name:
        if (role == Qt::DisplayRole)
            return line.task.name;
        // A line without a valid colour falls through to the empty value, so its name keeps the
        // default text colour.
        if (role == Qt::ForegroundRole && line.color.isValid())
            return line.color;
        return {};
    case Start:
        return ButtonCell(m_startCaption, kStartButtonSize, role);
    case Stop:
        return ButtonCell(m_stopCaption, kStopButtonSize, role);
    default:
        return BarCell(row, role, IsRunningRow(row) ? QVariant::fromValue(RunningBarColors()) : QVariant());
    }
}

void TaskListModel::SetLines(QVector<TaskLine> lines)
{
    SetRows(std::move(lines));
}

void TaskListModel::SetButtonCaptions(const QString& start, const QString& stop)
{
    m_startCaption = start;
    m_stopCaption = stop;
    // With no rows the last index would be row -1, so nothing is announced. Only the display role
    // changes, as the captions reach the view through no other role here.
    if (!m_rows.isEmpty())
        emit dataChanged(index(0, Start), index(rowCount() - 1, Stop), { Qt::DisplayRole });
}

int TaskListModel::RowOfTask(int taskCode) const
{
    return FindRow([&](const TaskLine& line) { return line.task.code == taskCode; });
}

std::optional<TaskToTime> TaskListModel::TaskToStart(int taskCode) const
{
    const int row = RowOfTask(taskCode);
    if (row < 0)
        return std::nullopt;
    const TaskRow& task = m_rows[row].task;
    return TaskToTime{ task.code, task.categoryCode, task.name };
}

void TaskListModel::ShowRunning(int taskCode)
{
    m_runningTask = taskCode;
    RestartRunning();
}

void TaskListModel::AddStoppedRun(int taskCode, qint64 runMs)
{
    const int row = RowOfTask(taskCode);
    // Stored total and run are each cut to whole seconds before they are added: 90,700 ms and a
    // run of 59,999 ms give 90,000 + 59,000 = 149,000 ms. A task that is not listed has no total
    // to update.
    if (row >= 0)
        m_rows[row].dayMs = StoredMs(row) + runMs / 1000 * 1000;
    m_runningTask = 0;
    RestartRunning();
}

int TaskListModel::FindRunningRow() const
{
    // Code 0 means that no task runs, so it is never looked up.
    return m_runningTask ? RowOfTask(m_runningTask) : -1;
}
