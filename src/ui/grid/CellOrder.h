// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QCollator>
#include <QString>
#include <QStringView>
#include <QVariant>

// The order a header click sorts by: cells with sort keys by their keys, after every cell without
// one; cells without keys by their texts, where runs of digits compare by value ("Task 9" before
// "Task 10", "9" before "10") and the rest as the user's locale orders it, ignoring case.
class CellOrder {
public:
    // A cell's sort key (invalid for none) and its text.
    struct Value {
        QVariant key;
        QString text;
    };

    CellOrder();

    // Negative, zero or positive as a sorts before, with or after b.
    int Compare(const Value& a, const Value& b) const;

private:
    int CompareTexts(QStringView a, QStringView b) const;
    int CompareRuns(QStringView a, QStringView b) const;

    QCollator m_collator;
};
