// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QRectF>
#include <QString>

class QFontMetricsF;
class QPainter;

// What the two overview charts share: the title box, the background and the marks.
namespace ChartStyle {

// A background that fades to white at the bottom.
void PaintBackground(QPainter& painter, const QRectF& area);
// The title, left-aligned, bold 15-pixel black text on white with a silver frame. Its box grows
// with the font: what a chart draws goes below the box's bottom.
QRectF TitleBox(const QRectF& area, const QString& title);
void PaintTitle(QPainter& painter, const QRectF& area, const QString& title);
// A mark: the text in a white box with a grey frame; `anchor` is where the box's arrow ends,
// and the box sits to its right when `rightOf` is true, else to its left, centred on it.
QRectF MarkBox(const QFontMetricsF& metrics, const QString& text, const QPointF& anchor, bool rightOf);
void PaintMark(QPainter& painter, const QRectF& box, const QString& text);

QFont TextFont(int pixels, bool bold = false);
QColor SliceColor(int index);

} // namespace ChartStyle
