// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/CellOrder.h"

namespace {

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

// The run of digits, or of other characters, that starts at 'from'.
QStringView RunAt(QStringView text, qsizetype from)
{
    const bool digits = IsDigit(text[from]);
    qsizetype end = from + 1;
    while (end < text.size() && IsDigit(text[end]) == digits)
        ++end;
    return text.sliced(from, end - from);
}

QStringView WithoutLeadingZeros(QStringView digits)
{
    qsizetype first = 0;
    while (first < digits.size() - 1 && digits[first] == u'0')
        ++first;
    return digits.sliced(first);
}

// Any length of digits: a longer number is larger, equal lengths compare digit by digit.
int CompareNumbers(QStringView a, QStringView b)
{
    a = WithoutLeadingZeros(a);
    b = WithoutLeadingZeros(b);
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

int Sign(int value)
{
    return (value > 0) - (value < 0);
}

} // namespace

CellOrder::CellOrder()
{
    m_collator.setCaseSensitivity(Qt::CaseInsensitive);
}

int CellOrder::Compare(const Value& a, const Value& b) const
{
    const bool aKeyed = a.key.isValid();
    const bool bKeyed = b.key.isValid();
    if (aKeyed != bKeyed)
        return aKeyed ? 1 : -1;
    if (!aKeyed)
        return CompareTexts(a.text, b.text);
    const QPartialOrdering order = QVariant::compare(a.key, b.key);
    if (order == QPartialOrdering::Less)
        return -1;
    return order == QPartialOrdering::Greater ? 1 : 0;
}

// Digit runs are compared here rather than by the collator's numeric mode, which the C locale lacks.
int CellOrder::CompareTexts(QStringView a, QStringView b) const
{
    qsizetype i = 0;
    qsizetype j = 0;
    while (i < a.size() && j < b.size()) {
        const QStringView runA = RunAt(a, i);
        const QStringView runB = RunAt(b, j);
        if (const int order = CompareRuns(runA, runB))
            return order;
        i += runA.size();
        j += runB.size();
    }
    return Sign(int(a.size() - i) - int(b.size() - j));
}

int CellOrder::CompareRuns(QStringView a, QStringView b) const
{
    const bool aDigits = IsDigit(a[0]);
    const bool bDigits = IsDigit(b[0]);
    if (aDigits != bDigits)
        return aDigits ? -1 : 1;
    return Sign(aDigits ? CompareNumbers(a, b) : m_collator.compare(a, b));
}
