// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/app/MainHeader.h"

#include <QFrame>
#include <QLayout>

class QMainWindow;
class QScrollArea;
class QSplitter;
class QTabWidget;
class TTranslationList;

// The main window's widgets: the header above, and below it a splitter with the host of the
// project and task panel on the left and the history and overview tabs on the right. The panels
// themselves are placed into their hosts later.
struct MainLayout {
    MainHeader header;
    QSplitter* Splitter1 = nullptr;
    QFrame* panTaskList = nullptr;
    QTabWidget* pageTaskLog = nullptr;
    QWidget* tabTaskHistory = nullptr;
    QFrame* panTaskLog = nullptr;
    QWidget* tabTaskChart = nullptr;
    QScrollArea* scrollTaskChart = nullptr;
    QFrame* panTaskChart = nullptr;
};

// Builds the widgets as the window's central widget, in the window's font.
MainLayout BuildMainLayout(QMainWindow& window);

// The two sides share the window's width as they share the designed 918 pixels.
void ShareSplitterWidth(const MainLayout& layout, int width);

// The header's captions and the tabs' titles in the loaded language; with no language file they
// keep their English texts.
void ApplyLayoutLanguage(const MainLayout& layout, const TTranslationList& translation);

// Places a panel in its host so that it fills it.
template <class Panel> Panel* PlacePanel(QFrame* host, Panel* panel)
{
    host->layout()->addWidget(panel);
    return panel;
}
