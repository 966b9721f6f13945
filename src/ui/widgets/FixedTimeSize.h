// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

class QLabel;

// A running time takes a new text every second. A label of fixed size takes it without asking
// its window to lay itself out again, so that only the label is repainted. The size is that of
// the widest duration text of the given length that the label's font can show.
void FixSizeForTimes(QLabel* label, qsizetype length);
