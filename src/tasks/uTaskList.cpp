#include "tasks/uTaskList.h"

#include "app/AppContext.h"

TfrmTaskList::TfrmTaskList(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskList"));
}

void TfrmTaskList::RefreshAll()
{
}

void TfrmTaskList::StopRunningTask()
{
}
