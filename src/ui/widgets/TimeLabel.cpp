// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/TimeLabel.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

TimeLabel::TimeLabel(QWidget* parent)
    : QLabel(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent);
    setTextFormat(Qt::PlainText);
}

bool TimeLabel::event(QEvent* event)
{
    const bool handled = QLabel::event(event);
    // A style sheet's polish clears the attribute; the label paints all of itself regardless.
    if (event->type() == QEvent::Polish)
        setAttribute(Qt::WA_OpaquePaintEvent);
    return handled;
}

void TimeLabel::changeEvent(QEvent* event)
{
    switch (event->type()) {
    case QEvent::StyleChange:
    case QEvent::PaletteChange:
    case QEvent::FontChange:
    case QEvent::ParentChange:
        m_background = QPixmap();
        break;
    default:
        break;
    }
    QLabel::changeEvent(event);
    if (event->type() == QEvent::StyleChange)
        setAttribute(Qt::WA_OpaquePaintEvent);
}

void TimeLabel::showEvent(QShowEvent* event)
{
    // What lies beneath may have changed while the label was hidden.
    m_background = QPixmap();
    QLabel::showEvent(event);
}

const QPixmap& TimeLabel::Background()
{
    const qreal ratio = devicePixelRatioF();
    const QPoint at = mapTo(window(), QPoint());
    if (!m_background.isNull() && m_backgroundAt == at && m_background.deviceIndependentSize() == QSizeF(size())
        && m_background.devicePixelRatio() == ratio)
        return m_background;
    m_background = QPixmap(size() * ratio);
    m_background.setDevicePixelRatio(ratio);
    m_background.fill(palette().color(QPalette::Window));
    m_backgroundAt = at;
    // The parent's own look under the label, without its children (the label among them).
    if (QWidget* parent = parentWidget())
        parent->render(&m_background, QPoint(), QRegion(geometry()), QWidget::DrawWindowBackground);
    return m_background;
}

QRect TimeLabel::TextRoom() const
{
    const int inset = margin() + std::max(indent(), 0);
    return contentsRect().adjusted(inset, margin(), -inset, -margin());
}

bool TimeLabel::DrawTime(QPainter& painter)
{
    painter.setFont(font());
    painter.setPen(palette().color(foregroundRole()));
    return m_glyphs.Draw(painter, TextRoom(), alignment(), text());
}

void TimeLabel::paintEvent(QPaintEvent* event)
{
    {
        const QPixmap& background = Background(); // may draw the window: before this painter begins
        QPainter painter(this);
        painter.drawPixmap(0, 0, background);
        if (DrawTime(painter))
            return;
    }
    QLabel::paintEvent(event);
}
