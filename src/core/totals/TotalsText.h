// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/totals/TotalsTable.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVector>

// The captions of the totals' own columns and of the last line, in the user's language.
struct TotalsCaptions {
    QString project;
    QString task;
    QString total;
};

// The totals as text cells, the header line first: project, task (empty on a project's line), a
// duration per period ("26:30:00", all the hours; empty where there is no time) and the line's
// total; the last line sums every project.
QVector<QStringList> TotalsCells(const TotalsTable& table, const TotalsCaptions& captions);

// The cells as the entry export writes its fields: each in double quotes with a quote inside
// doubled and a leading formula character guarded, joined by ",", every line (the header too)
// ending in CR LF, in the system's 8-bit encoding without a byte-order mark.
QByteArray TotalsCsvBytes(const TotalsTable& table, const TotalsCaptions& captions);

// The same cells as tab-separated plain text for pasting into a spreadsheet: formula characters
// guarded as in the file, a tab or line break inside a cell turned into a blank, lines ending in
// "\n".
QString TotalsTabText(const TotalsTable& table, const TotalsCaptions& captions);
