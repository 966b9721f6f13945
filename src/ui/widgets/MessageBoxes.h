// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

// The two standard boxes of the program. Texts are shown as plain text: a name typed by the user
// never turns into markup.

// The program's title, which the boxes without a caption of their own carry: the application's
// name until the main window sets it. It is deliberately not Qt's application display name, which
// the window system appends to every window title.
void SetApplicationTitle(const QString& title);
QString ApplicationTitle();

// An information box with an OK button (a refused input).
void ShowInformation(QWidget* parent, const QString& text);

// A Yes/No question with a warning icon and No as the default answer. True for Yes.
bool AskYesNo(QWidget* parent, const QString& title, const QString& text);

// A failure the user may clear and try again: a critical box with Retry (the default) and Cancel.
// True for Retry.
bool AskRetryCancel(QWidget* parent, const QString& text);
