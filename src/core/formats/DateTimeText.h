// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

// A moment as the user's locale writes it: the short date, a blank, the long time with seconds;
// exactly midnight gives the date alone. Years are always written with four digits and no time
// zone is added, so that TextToDateTime reads every text back to the same second.
QString DateTimeToText(const QDateTime& moment, const QLocale& locale = QLocale());

// The locale's short date format with a four-digit year, and its long time format (with seconds)
// without a time zone: the two halves of a DateTimeToText text.
QString ShortDateFormat(const QLocale& locale = QLocale());
QString LongTimeFormat(const QLocale& locale = QLocale());

// Reads a text of DateTimeToText back; an invalid date-time when the text is not one.
QDateTime TextToDateTime(const QString& text, const QLocale& locale = QLocale());

// The moment with its milliseconds dropped: the texts show whole seconds.
QDateTime WholeSecond(const QDateTime& moment);
