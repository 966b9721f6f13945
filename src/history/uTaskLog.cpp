#include "history/uTaskLog.h"

#include "app/AppContext.h"

TfrmTaskLog::TfrmTaskLog(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskLog"));
}

void TfrmTaskLog::LoadTaskLog()
{
}

void TfrmTaskLog::UpdateButtons()
{
}
