// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QVector>

// The tail of the task list's statement for the ticked projects, in the order given:
// " Where  CategoryCode=1 Or CategoryCode=2 Order By SortOrder ASC", or with nothing ticked
// " Where Code=0 Order By SortOrder ASC", which matches no task since codes start at 1.
QString TaskFilterText(const QVector<int>& tickedCategoryCodes);
