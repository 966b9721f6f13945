// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/totals/TotalsText.h"

#include "core/formats/ExportCsv.h"
#include "core/totals/Periods.h"
#include "core/tracking/Durations.h"

namespace {

// Turns a totals table into text cells, and those cells into CSV bytes or tab-separated text. Both
// writers take their lines from TotalsCells, so they agree on columns and order and differ only in
// quoting, separators, line ends and the type they return.
QString CellDuration(qint64 milliseconds)
{
    return milliseconds > 0 ? DurationText(milliseconds) : QString();
}

// A period without time still gets its empty text: dropping it would shift the later columns to
// the left.
QStringList Durations(const QVector<qint64>& cells, qint64 total)
{
    QStringList texts;
    texts.reserve(cells.size() + 1);
    for (qint64 cell : cells)
        texts.append(CellDuration(cell));
    texts.append(CellDuration(total));
    return texts;
}

// Swaps character for character, so a CR LF inside a cell becomes two blanks.
QString OneCell(QString text)
{
    for (QChar& c : text)
        if (c == u'\t' || c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator)
            c = QLatin1Char(' ');
    return text;
}

} // namespace

QVector<QStringList> TotalsCells(const TotalsTable& table, const TotalsCaptions& captions)
{
    QVector<QStringList> lines;
    QStringList header{ captions.project, captions.task };
    for (const QDate& period : table.periods)
        header.append(PeriodLabel(period, table.period));
    header.append(captions.total);
    lines.append(header);
    for (const TotalsLine& line : table.lines)
        lines.append(QStringList{ line.projectName, line.taskName } + Durations(line.cells, line.total));
    // The empty task cell keeps this line as wide as the header: two periods make five cells in
    // each line.
    lines.append(QStringList{ captions.total, QString() } + Durations(table.periodTotals, table.total));
    return lines;
}

QByteArray TotalsCsvBytes(const TotalsTable& table, const TotalsCaptions& captions)
{
    QString text;
    for (const QStringList& line : TotalsCells(table, captions)) {
        // Guarded before quoting: afterwards the field's first character would be the quote.
        for (qsizetype i = 0; i < line.size(); ++i)
            text += (i > 0 ? QStringLiteral(",") : QString()) + CsvField(FormulaSafe(line[i]));
        text += QStringLiteral("\r\n");
    }
    return text.toLocal8Bit();
}

QString TotalsTabText(const TotalsTable& table, const TotalsCaptions& captions)
{
    QString text;
    for (const QStringList& line : TotalsCells(table, captions)) {
        for (qsizetype i = 0; i < line.size(); ++i)
            text += (i > 0 ? QStringLiteral("\t") : QString()) + OneCell(FormulaSafe(line[i]));
        text += QLatin1Char('\n');
    }
    return text;
}
