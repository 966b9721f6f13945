// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLineEdit;

// Makes a one-line edit keep to the name rule while the user types or pastes: tabs and line
// breaks turn into blanks, control characters drop out, and the text stops at 255 characters
// (code points) without cutting a character in half.
void KeepToNameRule(QLineEdit* edit);
