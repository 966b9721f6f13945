// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QAction;
class QMenu;
class TfrmMain;
struct AppContext;

// The main window's one menu, "Velorin": preferences, import, help, the web site, about and exit.
struct MainMenu {
    QMenu* mVelorin = nullptr;
    QAction* mConfig = nullptr;
    QAction* mImport = nullptr;
    QAction* mHelp = nullptr;
    QAction* mGoUrl = nullptr;
    QAction* About1 = nullptr;
    QAction* mExit = nullptr;
};

// Builds the window's menu bar with the menu, each item connected to the window's handler.
MainMenu BuildMainMenu(TfrmMain& window);

// The items' texts in the loaded language. They carry their own keys ("&"), so they are not the
// dialogs' titles; help and exit show their keys beside them.
void SetMainMenuTexts(const MainMenu& menu, const AppContext& context);

// The web site's item: the address as it is, the first letter of its host as the item's key
// ("https" would share the Help item's).
QString AddressItemText(const QString& address);
