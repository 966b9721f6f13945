// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/TaskFilter.h"

QString TaskFilterText(const QVector<int>& tickedCategoryCodes)
{
    QString filter;
    if (tickedCategoryCodes.isEmpty()) {
        filter = QStringLiteral(" Where Code=0");
    } else {
        // The first piece ends in a blank and the next begins with one: two blanks after Where.
        filter = QStringLiteral(" Where ");
        for (qsizetype i = 0; i < tickedCategoryCodes.size(); ++i) {
            filter += i == 0 ? QStringLiteral(" CategoryCode=") : QStringLiteral(" Or CategoryCode=");
            filter += QString::number(tickedCategoryCodes[i]);
        }
    }
    return filter + QStringLiteral(" Order By SortOrder ASC");
}
