// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QLabel;
class QLineEdit;

// Makes a one-line edit keep to the name rule while the user types or pastes: tabs and line
// breaks turn into blanks, control characters drop out, and the text stops at 255 characters
// (code points) without cutting a character in half. A name cut at that length is told: the
// returned note (objectName "lblNameCut"), for the caller to place beside the edit, shows
// cutText until an edit that cuts nothing. It keeps its room while hidden, so that the dialog
// does not change size.
QLabel* KeepToNameRule(QLineEdit* edit, const QString& cutText);
// The same rule for a longer text (a time entry's note): at most maxCharacters, its note named
// cutLabelName.
QLabel* KeepToNameRule(QLineEdit* edit, const QString& cutText, int maxCharacters, const char* cutLabelName);
