// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

class QFrame;
class QScrollArea;
class QTabWidget;
class TfrmTaskChart;
struct AppContext;
struct MainLayout;

// Builds the overview when its tab is first shown: most starts never open it. The overview then
// keeps the width its bars need while half the screen holds it, as the tab did before it could
// scroll; only past that does it scroll.
class LazyOverview : public QObject {
    Q_OBJECT
public:
    // Watches the layout's tabs; belongs to them.
    LazyOverview(AppContext& context, const MainLayout& layout);

private:
    void BuildOnFirstShow(int tabIndex);
    void KeepWidth();

    AppContext& m_context;
    QTabWidget& m_tabs;
    QWidget& m_tab;
    QScrollArea& m_scroll;
    QFrame& m_host;
    TfrmTaskChart* m_overview = nullptr;
};
