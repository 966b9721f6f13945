// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history panel's controls: the title bar with its three buttons, the day bar, and the grid.
#include "ui/history/uTaskLog.h"

#include "core/AppContext.h"
#include "core/formats/DateTimeText.h"
#include "core/settings/uTranslation.h"
#include "ui/grid/Grid.h"
#include "ui/history/DayBar.h"
#include "ui/history/HistorySearch.h"
#include "ui/models/TaskLogModel.h"
#include "ui/widgets/PanelParts.h"
#include "ui/widgets/Theme.h"

#include <QFontMetrics>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>

void TfrmTaskLog::BuildLayout()
{
    panTitle = new TitleBar("panTitle", QStringLiteral(" Task History"), 89, this);
    btAddTaskLog = panTitle->AddButton("btAddTaskLog", QStringLiteral("Add"));
    btEditTaskLog = panTitle->AddButton("btEditTaskLog", QStringLiteral("Edit"));
    btDeleteTaskLog = panTitle->AddButton("btDeleteTaskLog", QStringLiteral("Delete"));

    m_dayBar = new DayBar(this);
    m_dayBar->SetDay(m_day, m_today);
    m_dayBar->ApplyLanguage(m_context);

    gridTaskLog = new Grid(this);
    gridTaskLog->setObjectName(QStringLiteral("gridTaskLog"));
    SetUpGrid();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panTitle);
    // The search's results take the day's place, its bar and its grid, while a search is shown.
    auto* dayView = new QWidget(this);
    dayView->setObjectName(QStringLiteral("panDayView"));
    auto* dayColumn = new QVBoxLayout(dayView);
    dayColumn->setContentsMargins(0, 0, 0, 0);
    dayColumn->setSpacing(0);
    dayColumn->addWidget(m_dayBar);
    dayColumn->addWidget(gridTaskLog, 1);
    searchEntries = new HistorySearch(m_context, dayView, this);
    column->addWidget(searchEntries, 1);
}

namespace {

// Start and End are as wide as the longest text the user's locale writes: a two-digit day and
// month, every month's name where the format has one, and every hour of both halves of the day.
int TimeColumnWidth(QFont font)
{
    font.setPointSizeF(TaskLogModel::TimePointSize * Theme::FontScale());
    const QFontMetrics metrics(font);
    const QLocale locale;
    int widest = 0;
    const auto measure = [&](const QDate& day, int hour) {
        widest
            = std::max(widest, metrics.horizontalAdvance(DateTimeToText(QDateTime(day, QTime(hour, 58, 58)), locale)));
    };
    for (int month = 1; month <= 12; ++month)
        measure(QDate(2026, month, 28), 22);
    for (int hour = 0; hour < 24; ++hour)
        measure(QDate(2026, 12, 28), hour);
    constexpr int kMargins = 2 * 3 + 4;
    return std::max(120, widest + kMargins);
}

} // namespace

void TfrmTaskLog::SetUpGrid()
{
    Grid& grid = *gridTaskLog;
    grid.setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.SetHeaderFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.setFrameShape(QFrame::NoFrame);
    grid.setModel(m_entries);
    grid.setColumnWidth(TaskLogModel::Name, Theme::Scaled(234));
    grid.setColumnWidth(TaskLogModel::Duration, Theme::Scaled(93));
    const int timeWidth = TimeColumnWidth(grid.font());
    grid.setColumnWidth(TaskLogModel::Start, timeWidth);
    grid.setColumnWidth(TaskLogModel::End, timeWidth);
    grid.setColumnWidth(TaskLogModel::Note, Theme::Scaled(200));
    grid.SetHideableColumns({ TaskLogModel::Note });
    grid.SetStretchColumn(TaskLogModel::Name);
    grid.SetColumnsResizable(true);
    grid.EnableHeaderSorting(true);
}

void TfrmTaskLog::ApplyLanguage()
{
    if (!m_context.Translation || !m_context.Translation->Loaded())
        return;
    panTitle->SetCaption(m_context.Text("MSG_TASK_HISTORY"));
    btAddTaskLog->setText(m_context.Text("MSG_ADD"));
    btEditTaskLog->setText(m_context.Text("MSG_EDIT"));
    btDeleteTaskLog->setText(m_context.Text("MSG_DELETE"));
    m_entries->SetHeader(TaskLogModel::Name, m_context.Text("MSG_TASK_NAME"));
    m_entries->SetHeader(TaskLogModel::Duration, m_context.Text("MSG_DURATION_TIME"));
    m_entries->SetHeader(TaskLogModel::Start, m_context.Text("MSG_START_TIME"));
    m_entries->SetHeader(TaskLogModel::End, m_context.Text("MSG_END_TIME"));
    m_entries->SetHeader(TaskLogModel::Note, m_context.TextOr("MSG_NOTE", QStringLiteral("Note")));
    m_dayBar->ApplyLanguage(m_context);
}
