// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/AppContext.h"

#include "core/settings/uTranslation.h"

QString AppContext::Text(const char* key) const
{
    // Translation may be null; each key then gives an empty text.
    return Translation ? Translation->Lookup(QLatin1String(key)) : QString();
}

QString AppContext::TextOr(const char* key, const QString& builtIn) const
{
    // An empty text counts as missing, so builtIn replaces it too.
    const QString text = Text(key);
    return text.isEmpty() ? builtIn : text;
}
