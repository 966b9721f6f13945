// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QLocale;
class QTranslator;
class TTranslationList;

// Qt's own texts (the buttons of message boxes, the calendar's headings and tips) in the locale's
// language, from Qt's translations where they are installed. Returns the translator it installed,
// owned by the application, or nothing when there is none for the locale.
QTranslator* InstallQtTranslations(const QLocale& locale);

// The date fields' "Today" button takes its text from the language file, when one was read and it
// has the key.
void ApplyTodayText(const TTranslationList& translation);
