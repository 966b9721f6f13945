// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/MainKeys.h"

#include "ui/app/uMain.h"

#include <QMenu>
#include <QMenuBar>
#include <QShortcut>
#include <QTabWidget>

namespace {

void Bind(TfrmMain& window, const QKeySequence& keys, const char* name, const std::function<void()>& action)
{
    auto* shortcut = new QShortcut(keys, &window);
    shortcut->setObjectName(QLatin1String(name));
    shortcut->setContext(Qt::WindowShortcut);
    QObject::connect(shortcut, &QShortcut::activated, &window, action);
}

void StepTab(QTabWidget& tabs, int step)
{
    const int count = tabs.count();
    if (count > 0)
        tabs.setCurrentIndex((tabs.currentIndex() + step + count) % count);
}

} // namespace

void BindMainKeys(TfrmMain& window, QMenu& menu, QTabWidget& tabs)
{
    Bind(window, QKeySequence(Qt::CTRL | Qt::Key_Q), "keyClose", [&window] { window.close(); });
    Bind(window, QKeySequence(Qt::Key_F1), "keyHelp", [&window] { window.mHelpClick(); });
    Bind(window, QKeySequence(Qt::Key_F10), "keyMenu",
        [&window, &menu] { window.menuBar()->setActiveAction(menu.menuAction()); });
    Bind(window, QKeySequence(Qt::CTRL | Qt::Key_PageUp), "keyPreviousTab", [&tabs] { StepTab(tabs, -1); });
    Bind(window, QKeySequence(Qt::CTRL | Qt::Key_PageDown), "keyNextTab", [&tabs] { StepTab(tabs, 1); });
}
