// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QList>

#include <functional>

class QMenu;
class QWidget;

// The colour picker's drop-down without the mouse: it opens with the focus on the chosen colour
// ("Default Color" when the colour is not in the palette); the arrows move among the swatches,
// laid out `columns` wide with "Default Color" above them; Enter or Space chooses; Escape closes
// it and keeps the colour. Each swatch is named for screen readers by its colour's name and hex
// text. The swatches are the popup's children "swatch0", "swatch1"... in palette order, the
// default entry its child "btDefaultColor".
void EnableSwatchKeys(
    QMenu& menu, QWidget& popup, const QList<QColor>& palette, int columns, const std::function<QColor()>& chosenColor);

// "Dark Red (#800000)"; the hex text alone for a colour without a name.
QString SwatchName(const QColor& color);
