// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/widgets/TimeGlyphs.h"

#include <QLabel>
#include <QPixmap>

// A label for a time that changes every second. It paints all of its own area: its parent's look
// beneath it is taken once as a picture and drawn first, so that a new time repaints only the
// label, not the frames and gradients under it. The parent is taken to be opaque where the label
// lies. The picture is taken again when the label moves within its window or changes size, look
// or screen.
class TimeLabel : public QLabel {
    Q_OBJECT

public:
    explicit TimeLabel(QWidget* parent = nullptr);

    void SetTime(const QString& time) { setText(time); }

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    const QPixmap& Background();
    bool DrawTime(QPainter& painter);
    QRect TextRoom() const;

    QPixmap m_background;
    QPoint m_backgroundAt; // the label's place in its window when the picture was taken
    TimeGlyphs m_glyphs;
};
