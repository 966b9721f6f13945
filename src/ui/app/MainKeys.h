// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QKeySequence>
#include <QString>

class QMenu;
class QTabWidget;
class TfrmMain;

// The main window's keys: Ctrl+Q closes it as its close box does (the close question comes),
// F1 opens the help page, F10 opens the menu, Ctrl+PgUp and Ctrl+PgDn switch the tabs.
// They work wherever the focus is in the window.
void BindMainKeys(TfrmMain& window, QMenu& menu, QTabWidget& tabs);

// The keys that BindMainKeys gives the help page and the close, for the menu to show them.
QKeySequence HelpKeys();
QKeySequence CloseKeys();

// A menu item's text with the keys shown beside it.
QString WithKeys(const QString& text, const QKeySequence& keys);
