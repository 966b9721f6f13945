// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/NameRule.h"

#include <QTextBoundaryFinder>

namespace {

// Has to be asked before IsControl, whose ranges take in all of these but 0x2028 and 0x2029;
// otherwise a tab would vanish and join two words.
bool IsLineBreak(char32_t c)
{
    return c == U'\t' || c == U'\n' || c == U'\r' || c == U'\v' || c == U'\f' || c == 0x85 || c == 0x2028
        || c == 0x2029;
}

bool IsControl(char32_t c)
{
    return c < 0x20 || (c >= 0x7F && c <= 0x9F);
}

} // namespace

QString NameRule::SingleLine(const QString& name)
{
    QString result;
    result.reserve(name.size());
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name[i];
        // Whole pairs are taken first, so the next branch meets only halves.
        if (c.isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate()) {
            result += c;
            result += name[++i];
        } else if (c.isSurrogate()) {
            continue; // half a pair cannot be stored as UTF-8
        } else if (c == u'\r' && i + 1 < name.size() && name[i + 1] == u'\n') {
            result += u' ';
            ++i;
        } else if (IsLineBreak(c.unicode())) {
            result += u' ';
        } else if (!IsControl(c.unicode())) {
            result += c;
        }
    }
    return result;
}

// A lone half counts as one. "a" with an emoji stored as a pair has size 3 and count 2.
int NameRule::CharacterCount(const QString& name)
{
    int count = 0;
    for (qsizetype i = 0; i < name.size(); ++i) {
        if (name[i].isHighSurrogate() && i + 1 < name.size() && name[i + 1].isLowSurrogate())
            ++i;
        ++count;
    }
    return count;
}

QString NameRule::Truncated(const QString& name, int maxCharacters)
{
    if (CharacterCount(name) <= maxCharacters)
        return name;
    // With a limit of 3, "ab" followed by "e" and a combining accent has 4 code points and
    // boundaries at 1, 2 and 4. The boundary at 4 exceeds the limit, so "ab" remains. If even the
    // first visible character is too long, the result is empty.
    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, name);
    qsizetype cut = 0;
    for (qsizetype next = graphemes.toNextBoundary(); next > 0; next = graphemes.toNextBoundary()) {
        if (CharacterCount(name.left(next)) > maxCharacters)
            break;
        cut = next;
    }
    return name.left(cut);
}
