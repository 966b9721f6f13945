// The history panel's controls: the title bar with its three buttons, and the grid.
#include "ui/history/uTaskLog.h"

#include "core/AppContext.h"
#include "core/settings/uTranslation.h"
#include "ui/grid/Grid.h"
#include "ui/history/TaskLogColumns.h"
#include "ui/widgets/PanelParts.h"

#include <QPushButton>
#include <QVBoxLayout>

void TfrmTaskLog::BuildLayout()
{
    panTitle = new TitleBar("panTitle", QStringLiteral(" Task History"), 89, this);
    btAddTaskLog = panTitle->AddButton("btAddTaskLog", QStringLiteral("Add"));
    btEditTaskLog = panTitle->AddButton("btEditTaskLog", QStringLiteral("Edit"));
    btDeleteTaskLog = panTitle->AddButton("btDeleteTaskLog", QStringLiteral("Delete"));

    gridTaskLog = new Grid(this);
    gridTaskLog->setObjectName(QStringLiteral("gridTaskLog"));
    SetUpGrid();

    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(panTitle);
    column->addWidget(gridTaskLog, 1);
}

void TfrmTaskLog::SetUpGrid()
{
    using namespace TaskLogColumns;
    Grid& grid = *gridTaskLog;
    grid.setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.SetHeaderFont(PixelFont(QStringLiteral("Tahoma"), 11));
    grid.setFrameShape(QFrame::NoFrame);
    grid.SetColCount(Count);
    grid.SetHeaders({ QStringLiteral("Task Name"), QStringLiteral("Duration"), QStringLiteral("Start"),
        QStringLiteral("End"), QStringLiteral("Code"), QStringLiteral("TaskCode"), QStringLiteral("CategoryCode"),
        QStringLiteral("DurationTime") });
    grid.SetColumnWidth(Name, 234);
    grid.SetColumnWidth(Duration, 93);
    grid.SetColumnWidth(Start, 120);
    grid.SetColumnWidth(End, 120);
    for (int col : { Duration, Start, End })
        grid.SetColumnAlignment(col, Qt::AlignHCenter);
    for (int col : { Code, TaskCode, CategoryCode, StoredSeconds })
        grid.HideColumn(col);
    grid.SetStretchColumn(Name);
    grid.SetColumnsResizable(true);
    grid.EnableHeaderSorting(true);
}

QString TfrmTaskLog::Lookup(const char* key) const
{
    return m_context.Translation ? m_context.Translation->Lookup(QLatin1String(key)) : QString();
}

void TfrmTaskLog::ApplyLanguage()
{
    if (!m_context.Translation || !m_context.Translation->Loaded())
        return;
    panTitle->SetCaption(Lookup("MSG_TASK_HISTORY"));
    btAddTaskLog->setText(Lookup("MSG_ADD"));
    btEditTaskLog->setText(Lookup("MSG_EDIT"));
    btDeleteTaskLog->setText(Lookup("MSG_DELETE"));
    using namespace TaskLogColumns;
    gridTaskLog->SetCell(Name, 0, Lookup("MSG_TASK_NAME"));
    gridTaskLog->SetCell(Duration, 0, Lookup("MSG_DURATION_TIME"));
    gridTaskLog->SetCell(Start, 0, Lookup("MSG_START_TIME"));
    gridTaskLog->SetCell(End, 0, Lookup("MSG_END_TIME"));
}
