// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/LazyOverview.h"

#include "ui/app/MainLayout.h"
#include "ui/overview/uTaskChart.h"
#include "ui/widgets/ErrorReport.h"

#include <QScreen>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>

// Waits for the overview's tab to be shown, then builds the panel into its host frame once. The
// constructor only keeps references to the layout's widgets and connects currentChanged;
// BuildOnFirstShow makes the panel and queues KeepWidth for the next turn of the event loop.
LazyOverview::LazyOverview(AppContext& context, const MainLayout& layout)
    : QObject(layout.pageTaskLog)
    , m_context(context)
    , m_tabs(*layout.pageTaskLog)
    , m_tab(*layout.tabTaskChart)
    , m_scroll(*layout.scrollTaskChart)
    , m_host(*layout.panTaskChart)
{
    connect(&m_tabs, &QTabWidget::currentChanged, this, &LazyOverview::BuildOnFirstShow);
}

void LazyOverview::BuildOnFirstShow(int tabIndex)
{
    if (m_overview || m_tabs.widget(tabIndex) != &m_tab)
        return;
    Guarded([this] {
        m_overview = PlacePanel(&m_host, new TfrmTaskChart(m_context, &m_host));
        m_overview->InitOverview();
    });
    // The new panel's least width is known once its layout has run.
    QTimer::singleShot(0, this, &LazyOverview::KeepWidth);
}

void LazyOverview::KeepWidth()
{
    // With 1920 pixels available the limit is 960: a panel that needs 800 gets 800, one that needs
    // 1200 gets 960 and scrolls.
    const int room = m_scroll.screen()->availableGeometry().width() / 2;
    m_scroll.setMinimumWidth(std::min(m_host.minimumSizeHint().width(), room));
}
