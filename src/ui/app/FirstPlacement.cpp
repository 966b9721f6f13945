// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/FirstPlacement.h"

#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

QRect FirstWindowRect(QSize designed, const QRect& available, const QMargins& frame)
{
    const QRect inside = available.marginsRemoved(frame);
    QRect rect(QPoint(), designed.boundedTo(inside.size()));
    rect.moveCenter(inside.center());
    rect.moveTopLeft(QPoint(std::max(rect.left(), inside.left()), std::max(rect.top(), inside.top())));
    return rect;
}

void PlaceFirstWindow(QWidget& window, QSize designed)
{
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    if (!screen) {
        window.resize(designed);
        return;
    }
    // The real frame is known only once the window is shown; the style's title bar is near it.
    const QStyle* style = window.style();
    const int border = style->pixelMetric(QStyle::PM_MdiSubWindowFrameWidth, nullptr, &window);
    const int titleBar = style->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &window);
    const QMargins frame(border, titleBar + border, border, border);
    // Larger fonts make the window's least size larger than designed.
    window.setGeometry(
        FirstWindowRect(designed.expandedTo(window.minimumSizeHint()), screen->availableGeometry(), frame));
}
