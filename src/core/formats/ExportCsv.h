// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"

#include <QByteArray>
#include <QLocale>
#include <QStringList>
#include <QVector>

// How the export writes a moment: "yyyy-mm-dd hh:nn:ss" for the Korean language, else the
// locale's date-time text (DateTimeToText), where exactly midnight is the date alone.
enum class ExportTimeForm { Iso, Locale };

ExportTimeForm ExportTimeFormFor(const QString& languageCode);

// The text of the CSV export: the header line (the given texts joined by ",", not quoted), then
// one line per row with its six fields (the note last) in double quotes and a quote inside a field doubled, every
// line ending in CR LF. Bytes in the system's 8-bit encoding, without a byte-order mark.
//
// A name or note that begins with "=", "+", "-" or "@" would be read as a formula by a spreadsheet (a task
// called "-review" turns into #NAME?); such a field gets a leading apostrophe so that it stays text.
QByteArray ExportCsvBytes(
    const QVector<ExportRow>& rows, const QStringList& header, ExportTimeForm form, const QLocale& locale = QLocale());

// One field as the export writes it, quotes included.
QString CsvField(const QString& text);
QString FormulaSafe(const QString& name);
