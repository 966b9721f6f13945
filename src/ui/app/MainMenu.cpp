// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/MainMenu.h"

#include "core/AppContext.h"
#include "ui/app/MainKeys.h"
#include "ui/app/uMain.h"

#include <QMenuBar>
#include <QUrl>

namespace {

// Builds the main window's menu in two steps and words the item that shows an address.
// BuildMainMenu creates the items, most of them still without text, and ties them to the window's
// handlers. SetMainMenuTexts then writes the captions, and can run again because it replaces texts
// and touches no connection.
QString MenuText(QString text)
{
    return text.replace(QLatin1Char('&'), QLatin1String("&&"));
}

} // namespace

MainMenu BuildMainMenu(TfrmMain& window)
{
    MainMenu menu;
    window.menuBar()->setObjectName(QStringLiteral("MainMenu"));
    menu.mVelorin = window.menuBar()->addMenu(QStringLiteral("&Velorin"));
    menu.mVelorin->setObjectName(QStringLiteral("mVelorin"));
    // The menu owns each action, so the returned struct holds plain pointers that last only as
    // long as the menu.
    auto addItem = [&](const char* name, const QString& text, void (TfrmMain::*handler)()) {
        QAction* action = menu.mVelorin->addAction(text);
        action->setObjectName(QLatin1String(name));
        QObject::connect(action, &QAction::triggered, &window, handler);
        return action;
    };
    menu.mConfig = addItem("mConfig", QString(), &TfrmMain::mConfigClick);
    menu.mImport = addItem("mImport", QString(), &TfrmMain::mImportClick);
    menu.mVelorin->addSeparator();
    menu.mHelp = addItem("mHelp", QString(), &TfrmMain::mHelpClick);
    menu.mVelorin->addSeparator();
    menu.mGoUrl = addItem("mGoUrl", QString(), &TfrmMain::mGoUrlClick);
    menu.mVelorin->addSeparator();
    menu.About1 = addItem("About1", QStringLiteral("About"), &TfrmMain::About1Click);
    menu.mVelorin->addSeparator();
    menu.mExit = addItem("mExit", QString(), &TfrmMain::mExitClick);
    return menu;
}

// Needs the actions from BuildMainMenu, as no pointer is tested for null. mGoUrl gets no text
// here.
void SetMainMenuTexts(const MainMenu& menu, const AppContext& context)
{
    menu.mConfig->setText(context.TextOr("MSG_MENU_PREFERENCES", QStringLiteral("&Preferences...")));
    menu.mImport->setText(context.TextOr("MSG_MENU_IMPORT", QStringLiteral("&Import...")));
    menu.mHelp->setText(WithKeys(context.TextOr("MSG_MENU_HELP", QStringLiteral("&Help")), HelpKeys()));
    menu.About1->setText(context.TextOr("MSG_MENU_ABOUT", QStringLiteral("&About")));
    menu.mExit->setText(WithKeys(context.TextOr("MSG_MENU_EXIT", QStringLiteral("E&xit")), CloseKeys()));
}

QString AddressItemText(const QString& address)
{
    // Doubled first, because the key's own mark, inserted below, must stay single.
    QString text = MenuText(address);
    const QString host = QUrl(address).host();
    const qsizetype at = host.isEmpty() ? -1 : text.indexOf(host);
    if (at >= 0)
        text.insert(at, QLatin1Char('&'));
    return text;
}
