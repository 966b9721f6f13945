// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QMenu;
class QTabWidget;
class TfrmMain;

// The main window's keys: Ctrl+Q closes it as its close box does (the close question comes),
// F1 opens the help page, F10 opens the menu, Ctrl+PgUp and Ctrl+PgDn switch the tabs.
// They work wherever the focus is in the window.
void BindMainKeys(TfrmMain& window, QMenu& menu, QTabWidget& tabs);
