// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportText.h"

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QVector>

// The content lines of an iCalendar file: folded lines unfolded, each split into its name, its
// parameters and its value.
struct ICalendarLine {
    // The first of its lines in the file, counted from 1.
    int line = 0;
    // Upper case, as are the parameters' names.
    QString name;
    QHash<QString, QString> parameters;
    QString value;
    // Empty when the line parsed; else why not.
    ImportText fault{};
};

QVector<ICalendarLine> ICalendarLines(const QString& text);

// A text value with its backslash escapes (\\ \; \, \n) undone.
QString UnescapedICalendarText(QStringView value);

// A DATE-TIME property's instant: UTC with a trailing "Z", in its TZID's zone, else floating
// (local time). Invalid for a date without a time, an unknown zone or a value that does not
// parse; `fault` then says why.
QDateTime ICalendarTime(const ICalendarLine& property, ImportText& fault);

// A DURATION value in seconds ("PT1H30M", "P1DT2H", "P2W"); -1 when it does not parse or is
// negative.
qint64 ICalendarDurationSeconds(QStringView value);
