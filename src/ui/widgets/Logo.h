// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QPixmap>

// The program's logo, a gold stopwatch drawn in code, at any size and pixel ratio.
QPixmap VelorinLogo(const QSize& size, qreal pixelRatio = 1);
QIcon VelorinIcon();
