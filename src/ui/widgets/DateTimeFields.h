// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QDateEdit;
class QTimeEdit;
class QWidget;

// A date field with a pop-up calendar (year and month headings, arrows, weekday names, the
// neighbouring months' days, and a "Today" button), in the locale's short date format.
QDateEdit* MakeDateField(QWidget* parent, const char* name);

// The text of the "Today" button of the date fields made from now on: the language file's, once
// the program has read it.
void SetTodayText(const QString& text);

// A time-of-day field with seconds and up and down arrows, in the locale's long time format.
QTimeEdit* MakeTimeField(QWidget* parent, const char* name);
