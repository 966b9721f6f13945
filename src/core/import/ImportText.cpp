// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/import/ImportText.h"

namespace {

// `text` with %1 ... %9 replaced by `values` in one pass, so that a value's own "%2" stays.
QString FilledIn(const QString& text, const QStringList& values)
{
    QString filled;
    filled.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const int digit = i + 1 < text.size() && text[i] == u'%' ? text[i + 1].digitValue() : -1;
        if (digit >= 1 && digit <= values.size()) {
            filled += values[digit - 1];
            ++i;
        } else {
            filled += text[i];
        }
    }
    return filled;
}

} // namespace

QString ImportText::English() const
{
    return In(QString::fromUtf8(english));
}

QString ImportText::In(const QString& text) const
{
    return FilledIn(text, values);
}
