// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLabel>
#include <QPixmap>

// A button drawn entirely from pictures: up, down and disabled. Its own Enabled flag chooses the
// picture but does not block the mouse: a click on a disabled button is still raised, so its
// users check their own conditions. A button whose disabled picture is empty is invisible while
// disabled, yet still clickable. Tab reaches it; Space or Enter then clicks it, and a dotted frame
// shows that it has the focus once the keyboard has moved the focus in its window.
class TImageButton : public QLabel {
    Q_OBJECT
public:
    explicit TImageButton(QWidget* parent = nullptr);

    // Each picture is copied into the button's own; the screen follows at the next state change.
    void SetUpPict(const QPixmap& picture) { m_upPict = picture; }
    void SetDownPict(const QPixmap& picture) { m_downPict = picture; }
    void SetDisPict(const QPixmap& picture) { m_disPict = picture; }
    const QPixmap& UpPict() const { return m_upPict; }
    const QPixmap& DownPict() const { return m_downPict; }
    const QPixmap& DisPict() const { return m_disPict; }

    bool Enabled() const { return m_enabled; }
    // Shows the up picture when enabled, the disabled one when not.
    void SetEnabled(bool enabled);
    bool Pressed() const { return m_pressed; }

signals:
    // A left press and release inside the button; raised before the release restores the picture.
    void Clicked();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void Show(const QPixmap& picture) { setPixmap(picture); }

    QPixmap m_upPict;
    QPixmap m_downPict;
    QPixmap m_disPict;
    bool m_enabled = false;
    bool m_pressed = false;
    bool m_leftDown = false; // a left press began on the button, enabled or not
};

// The dotted frame round a widget that has the focus, drawn only once the keyboard has moved the
// focus in its window.
void PaintKeyboardFocus(QWidget& widget);
