// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QToolButton>

class QMenu;

// A drop-down colour picker: the button shows the chosen colour; its drop-down offers a
// "Default Color" entry (black) above a palette of 40 colours in 8 columns and 5 rows.
// There is no custom colour and no system colour.
class ColorPicker : public QToolButton {
    Q_OBJECT
public:
    explicit ColorPicker(QWidget* parent = nullptr);

    QColor Color() const { return m_color; }
    void SetColor(const QColor& color);

    // The palette, row by row.
    static const QList<QColor>& Palette();

signals:
    void ColorChosen(const QColor& color);

private:
    void Choose(const QColor& color);
    QWidget* BuildPopup();
    void UpdateSwatch();

    QColor m_color = Qt::black;
    QMenu* m_menu = nullptr;
};
