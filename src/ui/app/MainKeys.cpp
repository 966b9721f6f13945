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

void OpenMenu(TfrmMain& window, QMenu& menu)
{
    window.menuBar()->setActiveAction(menu.menuAction());
    // As the Alt key's way in: the first item is selected, so Enter and the arrows act at once.
    for (QAction* item : menu.actions()) {
        if (!item->isSeparator() && item->isEnabled() && item->isVisible()) {
            menu.setActiveAction(item);
            return;
        }
    }
}

} // namespace

QString WithKeys(const QString& text, const QKeySequence& keys)
{
    // A menu shows what follows a tab in its keys' column.
    return text + QLatin1Char('\t') + keys.toString(QKeySequence::NativeText);
}

QKeySequence HelpKeys()
{
    return QKeySequence(Qt::Key_F1);
}

QKeySequence CloseKeys()
{
    return QKeySequence(Qt::CTRL | Qt::Key_Q);
}

void BindMainKeys(TfrmMain& window, QMenu& menu, QTabWidget& tabs)
{
    Bind(window, CloseKeys(), "keyClose", [&window] { window.close(); });
    Bind(window, HelpKeys(), "keyHelp", [&window] { window.mHelpClick(); });
    Bind(window, QKeySequence(Qt::Key_F10), "keyMenu", [&window, &menu] { OpenMenu(window, menu); });
    Bind(window, QKeySequence(Qt::CTRL | Qt::Key_PageUp), "keyPreviousTab", [&tabs] { StepTab(tabs, -1); });
    Bind(window, QKeySequence(Qt::CTRL | Qt::Key_PageDown), "keyNextTab", [&tabs] { StepTab(tabs, 1); });
}
