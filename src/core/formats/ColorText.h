// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QString>

// A project's font colour as it is kept in the table: one of sixteen names such as "clBlack", or
// "$" and eight hexadecimal digits of the value 0x00BBGGRR.

// Reads a name (any case) or an integer in decimal or "$"-prefixed hexadecimal taken as
// 0x00BBGGRR; only the low three bytes are the colour. Any other text is damaged: the result is
// black and *ok (when given) is false.
QColor ColorFromText(const QString& text, bool* ok = nullptr);

// The name when the colour (its alpha ignored) equals one of the sixteen, otherwise "$" and eight
// upper-case hexadecimal digits, e.g. RGB(18, 52, 86) gives "$00563412".
QString ColorToText(const QColor& color);
