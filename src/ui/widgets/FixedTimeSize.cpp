// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/FixedTimeSize.h"

#include "core/tracking/Durations.h"

#include <QLabel>

#include <algorithm>

// Tries the label with ten texts, one for each digit, since a font's digits may differ in width,
// and keeps the largest size hint. The label's own text is put back before the size is fixed.
void FixSizeForTimes(QLabel* label, qsizetype length)
{
    const QString shown = label->text();
    const QString zero = DurationText(0);
    QSize widest;
    for (char digit = '0'; digit <= '9'; ++digit) {
        QString time = QString(std::max<qsizetype>(length - zero.size(), 0), QLatin1Char('0')) + zero;
        time.replace(QLatin1Char('0'), QLatin1Char(digit));
        label->setText(time);
        widest = widest.expandedTo(label->sizeHint());
    }
    label->setText(shown);
    label->setFixedSize(widest);
}
