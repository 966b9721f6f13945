// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/QtLanguage.h"

#include "core/settings/uTranslation.h"
#include "ui/widgets/DateTimeFields.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

// Puts translated texts into the parts of the interface that Qt and the date fields supply: one
// function loads Qt's own catalogue for a locale, the other passes on a word from the program's
// language file.
QTranslator* InstallQtTranslations(const QLocale& locale)
{
    auto* translator = new QTranslator(QCoreApplication::instance());
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (translator->load(locale, QStringLiteral("qtbase"), QStringLiteral("_"), folder)
        && QCoreApplication::installTranslator(translator))
        return translator;
    // Not installed, so it is removed now instead of staying with the application until its end.
    delete translator;
    return nullptr;
}

void ApplyTodayText(const TTranslationList& translation)
{
    if (!translation.Loaded())
        return;
    const QString text = translation.Lookup(QStringLiteral("MSG_TODAY"));
    // A language file written before the key existed keeps the built-in text.
    if (!text.isEmpty())
        SetTodayText(text);
}
