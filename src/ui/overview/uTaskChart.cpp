#include "ui/overview/uTaskChart.h"

#include "core/AppContext.h"

TfrmTaskChart::TfrmTaskChart(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskChart"));
}

void TfrmTaskChart::InitOverview() { }
