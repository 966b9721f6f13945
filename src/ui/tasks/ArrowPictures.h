// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

// The program's own small pictures, drawn in code at 16 x 16 points, sharp at any pixel ratio.

// An arrow pointing up, and one pointing down: the Up and Down buttons of the order dialogs.
QIcon UpArrowPicture();
QIcon DownArrowPicture();

// A small up arrow beside a down arrow: the buttons that open the order dialogs.
QIcon SortOrderPicture();
