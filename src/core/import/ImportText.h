// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

// A sentence of the import's for the user: its key in the language files, the English it stands
// for, and the words of the file or the system that fill its %1, %2, ... The window and the
// command say it in the user's language; English() is for the log and for tests. Without a key
// the values are the system's own words, said as they are.
struct ImportText {
    const char* key = "";
    const char* english = "";
    QStringList values{};

    bool IsEmpty() const { return *english == '\0'; }
    QString English() const;
    // The sentence with `text` (the loaded language's) in place of the English.
    QString In(const QString& text) const;
};
