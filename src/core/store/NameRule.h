// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// What a project or task name may be: one line of at most MaxCharacters characters, counted as
// Unicode code points, so that an emoji counts once and is never cut in half.
namespace NameRule {

constexpr int MaxCharacters = 255;
// A time entry's note keeps to the same rule, with more room.
constexpr int MaxNoteCharacters = 500;

// Tabs and line breaks (a CR LF pair counts as one) become blanks; NUL, the other control
// characters and halves of broken surrogate pairs are removed. Everything else stays as typed,
// blanks around the name included.
QString SingleLine(const QString& name);

// The number of code points; a surrogate pair counts once.
int CharacterCount(const QString& name);

// The longest start of the name that holds at most maxCharacters code points and ends between
// two user-visible characters (an emoji sequence or a letter with its accents is kept whole or
// dropped whole).
QString Truncated(const QString& name, int maxCharacters = MaxCharacters);

} // namespace NameRule
