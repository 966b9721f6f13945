// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/ImageButton.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

TImageButton::TImageButton(QWidget* parent)
    : QLabel(parent)
{
    setFocusPolicy(Qt::TabFocus);
    Show(m_upPict);
    SetEnabled(false);
}

void TImageButton::SetEnabled(bool enabled)
{
    Show(enabled ? m_upPict : m_disPict);
    m_enabled = enabled;
    // Tab passes over a button that is not drawn.
    setFocusPolicy(enabled || !m_disPict.isNull() ? Qt::TabFocus : Qt::NoFocus);
}

void TImageButton::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_leftDown = true;
        if (m_enabled) {
            Show(m_downPict);
            m_pressed = true;
        }
    }
    event->accept();
}

void TImageButton::mouseMoveEvent(QMouseEvent* event)
{
    // The press grabbed the mouse, so moves keep coming here while the pointer is outside.
    if (m_enabled && m_pressed && !rect().contains(event->position().toPoint()))
        Show(m_upPict);
    event->accept();
}

void TImageButton::mouseReleaseEvent(QMouseEvent* event)
{
    const bool left = event->button() == Qt::LeftButton;
    if (left && m_leftDown && rect().contains(event->position().toPoint()))
        emit Clicked();
    if (left) {
        m_leftDown = false;
        // The click may have disabled the button: its disabled picture then stays.
        if (m_enabled)
            Show(m_upPict);
    }
    m_pressed = false;
    event->accept();
}

void TImageButton::keyPressEvent(QKeyEvent* event)
{
    switch (event->key()) {
    case Qt::Key_Space:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        // As a click, which the button raises also while disabled: its users check their conditions.
        emit Clicked();
        event->accept();
        return;
    default:
        QLabel::keyPressEvent(event);
    }
}

void TImageButton::paintEvent(QPaintEvent* event)
{
    QLabel::paintEvent(event);
    // A button that is not drawn shows no frame either.
    if (!pixmap().isNull())
        PaintKeyboardFocus(*this);
}

void PaintKeyboardFocus(QWidget& widget)
{
    // Qt marks a window once Tab or a shortcut moved its focus: until then the focus is only where
    // the window put it, and the desktop's own buttons draw no frame either.
    if (!widget.hasFocus() || !widget.window()->testAttribute(Qt::WA_KeyboardFocusChange))
        return;
    QPainter painter(&widget);
    painter.setPen(QPen(widget.palette().color(QPalette::WindowText), 1, Qt::DotLine));
    painter.drawRect(widget.rect().adjusted(0, 0, -1, -1));
}
