/*
 * Sets up the chart panel as a named widget holding the shared context.
 */
#include "overview/uTaskChart.h"

#include "app/AppContext.h"

TfrmTaskChart::TfrmTaskChart(AppContext& context, QWidget* parent)
    : QWidget(parent)
    , m_context(context)
{
    setObjectName(QStringLiteral("frmTaskChart"));
}

void TfrmTaskChart::InitOverview() { }
