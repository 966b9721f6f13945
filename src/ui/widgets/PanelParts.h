// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QList>

class QPushButton;
class QToolButton;

// A panel's title bar: its caption at the left, small command buttons after it and a flat
// picture button at its right end. The buttons start at their designed place, or after the
// caption when a translated caption is wider.
class TitleBar : public QLabel {
    Q_OBJECT
public:
    TitleBar(const char* name, const QString& caption, int firstButtonX, QWidget* parent);

    QPushButton* AddButton(const char* name, const QString& caption);
    QToolButton* AddEndButton(const char* name, const QIcon& picture, const QString& hint);
    void SetCaption(const QString& caption);
    // The caption and every button whole: the panel gives way in its grid, not in its title bar.
    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void PlaceButtons();
    // Where the command buttons begin: at their designed place, or after a wider caption.
    int ButtonsStart() const;

    int m_firstButtonX;
    QList<QPushButton*> m_buttons;
    QToolButton* m_endButton = nullptr;
};

// A font of the given family and designed pixel height, scaled with the system font.
QFont PixelFont(const QString& family, int pixels);
