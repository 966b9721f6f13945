// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/MainLayout.h"

#include "core/settings/uTranslation.h"
#include "ui/widgets/Theme.h"

#include <QLabel>
#include <QMainWindow>
#include <QScrollArea>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QVBoxLayout>

namespace {

// A white host with a 7-pixel white border inside a flat frame.
QFrame* HostPanel(const char* name, QWidget* parent)
{
    auto* host = new QFrame(parent);
    host->setObjectName(QLatin1String(name));
    // Bound to the object name, since splitters, labels and scroll areas are QFrames too and a
    // host inside another would take on its frame.
    host->setStyleSheet(
        Theme::Style("QFrame#%1 { background: @paper; border: 1px solid @frameLine; }").arg(QLatin1String(name)));
    auto* layout = new QVBoxLayout(host);
    layout->setContentsMargins(8, 8, 8, 8);
    return host;
}

// A tab's page that its one widget fills edge to edge.
QWidget* TabPage(const char* name, QTabWidget* tabs)
{
    auto* page = new QWidget(tabs);
    page->setObjectName(QLatin1String(name));
    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    return page;
}

QTabWidget* BuildTabs(QWidget* parent, const QFont& font)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(QStringLiteral("pageTaskLog"));
    // A click on a tab leaves the keyboard focus where it was, and the Tab key skips the captions.
    tabs->tabBar()->setFocusPolicy(Qt::NoFocus);
    // The desktop may give tab bars a font of their own; the captions keep the window's.
    tabs->tabBar()->setFont(font);
    // Theme::Style fills in the @ names first; arg then puts the tab height, worked out from the
    // font, in place of %1.
    tabs->setStyleSheet(Theme::Style(
        "QTabBar::tab { height: %1px; padding: 0 @px(14); border: 1px solid @frameLine; border-bottom: none;"
        " border-top-left-radius: 5px; border-top-right-radius: 5px; background: @tabFace; margin-right: 2px; }"
        "QTabBar::tab:hover { background: @selection; }"
        "QTabBar::tab:selected { background: @paper; border-top: 3px solid @tabMark; }")
                            .arg(Theme::LineHeight(font, 20)));
    return tabs;
}

void BuildHistoryTab(MainLayout& layout)
{
    layout.tabTaskHistory = TabPage("tabTaskHistory", layout.pageTaskLog);
    layout.panTaskLog = HostPanel("panTaskLog", layout.tabTaskHistory);
    // Replaces the whole style sheet that HostPanel set, so this panel loses its frame; the layout
    // margins stay.
    layout.panTaskLog->setStyleSheet(Theme::Style("QFrame#panTaskLog { background: @paper; border: none; }"));
    layout.tabTaskHistory->layout()->addWidget(layout.panTaskLog);
}

void BuildOverviewTab(MainLayout& layout)
{
    layout.tabTaskChart = TabPage("tabTaskChart", layout.pageTaskLog);
    // Made without a parent, because setWidget below hands the panel over to the scroll area,
    // which then owns it.
    layout.panTaskChart = HostPanel("panTaskChart", nullptr);
    layout.panTaskChart->setStyleSheet(Theme::Style("QFrame#panTaskChart { background: @paper; border: none; }"));
    // The overview's bars need more width than a small screen at a large scale has: it scrolls
    // rather than widening the window past the screen.
    layout.scrollTaskChart = new QScrollArea(layout.tabTaskChart);
    layout.scrollTaskChart->setObjectName(QStringLiteral("scrollTaskChart"));
    layout.scrollTaskChart->setFrameShape(QFrame::NoFrame);
    // The panel grows with the tab and fills it. Only when the tab is smaller than the panel's
    // least size do scroll bars appear.
    layout.scrollTaskChart->setWidgetResizable(true);
    layout.scrollTaskChart->setWidget(layout.panTaskChart);
    layout.tabTaskChart->layout()->addWidget(layout.scrollTaskChart);
}

// Fills the layout's remaining fields. The splitter and the tab widget must exist before the tabs
// are built, as they are the parents of what follows.
void BuildSides(MainLayout& layout, QWidget* central, const QFont& font)
{
    layout.Splitter1 = new QSplitter(Qt::Horizontal, central);
    layout.Splitter1->setObjectName(QStringLiteral("Splitter1"));
    layout.Splitter1->setHandleWidth(5);
    // Neither side can be dragged down to nothing; each stops at its least width.
    layout.Splitter1->setChildrenCollapsible(false);

    layout.panTaskList = HostPanel("panTaskList", layout.Splitter1);
    layout.Splitter1->addWidget(layout.panTaskList);
    auto* right = HostPanel("RzPanel3", layout.Splitter1);
    layout.Splitter1->addWidget(right);
    layout.pageTaskLog = BuildTabs(right, font);
    right->layout()->addWidget(layout.pageTaskLog);

    BuildHistoryTab(layout);
    BuildOverviewTab(layout);
    // The order fixes the indexes, history 0 and overview 1, which ApplyLayoutLanguage uses to set
    // the captions.
    layout.pageTaskLog->addTab(layout.tabTaskHistory, QStringLiteral("Task History"));
    layout.pageTaskLog->addTab(layout.tabTaskChart, QStringLiteral("Overview"));
    layout.pageTaskLog->setCurrentIndex(0);
    // The left side keeps the default factor 0, so when the window grows, the extra width goes to
    // the right side.
    layout.Splitter1->setStretchFactor(1, 1);
}

} // namespace

// The header takes its fixed height and the splitter all the rest. The window owns the widgets
// through the central widget, so the returned pointers are good only as long as the window lives.
MainLayout BuildMainLayout(QMainWindow& window)
{
    auto* central = new QWidget(&window);
    central->setObjectName(QStringLiteral("panMain"));
    auto* column = new QVBoxLayout(central);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    MainLayout layout;
    layout.header = BuildMainHeader(central);
    column->addWidget(layout.header.panHeader);
    BuildSides(layout, central, window.font());
    column->addWidget(layout.Splitter1, 1);
    window.setCentralWidget(central);
    return layout;
}

void ShareSplitterWidth(const MainLayout& layout, int width)
{
    // Shares the width as 355 to 563, which add up to 918. The multiplication comes first because
    // 355 / 918 is 0 in whole numbers. A width of 1000 gives 386 and 613; the splitter itself
    // deals with the pixel lost in rounding.
    layout.Splitter1->setSizes({ width * 355 / 918, width * 563 / 918 });
}

// Replaces the English texts set while building. It changes only captions, so it can be called
// again for another language, but the layout must come from BuildMainLayout, since the pointers
// are not checked.
void ApplyLayoutLanguage(const MainLayout& layout, const TTranslationList& translation)
{
    layout.header.lblTaskInProgress->setText(translation.Lookup(QStringLiteral("MSG_TASK_IN_PROCESS")));
    layout.header.lblDuration->setText(translation.Lookup(QStringLiteral("MSG_DURATION")));
    layout.pageTaskLog->setTabText(0, translation.Lookup(QStringLiteral("MSG_TASK_HISTORY")));
    layout.pageTaskLog->setTabText(1, translation.Lookup(QStringLiteral("MSG_TASK_CHART")));
}
