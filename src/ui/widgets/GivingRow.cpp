// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/GivingRow.h"

#include <QLabel>
#include <QLayout>
#include <QResizeEvent>

// Hides a row's labels when it is too narrow and shows them again once there is room. The minimum
// width leaves the labels out whether they are shown or hidden, so resizeEvent measures against
// the same sum in both states.
QSize GivingRow::minimumSizeHint() const
{
    QSize size = QWidget::minimumSizeHint();
    // resizeEvent switches all labels together, so the first speaks for all.
    const bool shown = !m_labels.isEmpty() && !m_labels.first()->isHidden();
    if (shown)
        size.rwidth() -= LabelsWidth();
    return size;
}

void GivingRow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    const bool room = width() >= minimumSizeHint().width() + LabelsWidth();
    for (QLabel* label : std::as_const(m_labels))
        label->setVisible(room);
}

int GivingRow::LabelsWidth() const
{
    const int spacing = layout() ? std::max(layout()->spacing(), 0) : 0;
    int width = 0;
    for (QLabel* label : m_labels)
        width += label->sizeHint().width() + spacing;
    return width;
}
