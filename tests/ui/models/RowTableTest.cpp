// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/RowTable.h"
#include "ui/grid/GridRoles.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QItemSelectionModel>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// Checks how RowTable sorts its rows, through a small table of one column that supplies each
// cell's text and, for some rows, a sort key. The data cases give the texts and keys with the
// order expected both ways; the test sorts one table ascending and then descending and compares
// the records themselves. The number a record got when the table was filled shows that it moved as
// a whole. A separate test checks that persistent indexes and a selection move with their rows.
struct Labelled {
    QString text;
    QVariant sortKey;
    int code = 0;
};

// One column of texts, some with sort keys, as a panel's model gives them.
class LabelTable : public RowTable<Labelled> {
public:
    LabelTable()
        : RowTable({ u"Label"_s })
    { }

    // A row per text, coded from 1 in the order given; keys go to the first rows.
    void SetTexts(const QStringList& texts, const QList<QVariant>& keys = {})
    {
        QVector<Labelled> rows;
        // Texts past the end of the keys get an invalid QVariant, which means no key; an invalid
        // entry within the keys means the same.
        for (int i = 0; i < texts.size(); ++i)
            rows.append({ texts[i], i < keys.size() ? keys[i] : QVariant(), i + 1 });
        ResetRows(std::move(rows));
    }

    // Reads the records and not the cells through data(), so the tests see that a sort reorders
    // the stored rows.
    QStringList Texts() const
    {
        QStringList texts;
        for (const Labelled& row : m_rows)
            texts << row.text;
        return texts;
    }

protected:
    QVariant CellData(int row, int, int role) const override
    {
        const Labelled& labelled = m_rows[row];
        if (role == Qt::DisplayRole)
            return labelled.text;
        // An invalid key leaves the sort to the text, which is how the cases with empty Keys are
        // ordered.
        return role == GridRole::SortKey ? labelled.sortKey : QVariant();
    }
};

} // namespace

class RowTableTest : public QObject {
    Q_OBJECT

private slots:
    void sort_data();
    void sort();
    void persistentIndexesFollowASort();
};

void RowTableTest::sort_data()
{
    using Keys = QList<QVariant>;
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QStringList>("ascending");
    QTest::addColumn<QStringList>("descending");
    QTest::newRow("texts") << QStringList{ u"pear"_s, u"apple"_s, u"fig"_s } << Keys{}
                           << QStringList{ u"apple"_s, u"fig"_s, u"pear"_s }
                           << QStringList{ u"pear"_s, u"fig"_s, u"apple"_s };
    // Equal texts keep their order both ways.
    QTest::newRow("case does not split") << QStringList{ u"b"_s, u"A"_s, u"a"_s, u"B"_s } << Keys{}
                                         << QStringList{ u"A"_s, u"a"_s, u"b"_s, u"B"_s }
                                         << QStringList{ u"b"_s, u"B"_s, u"A"_s, u"a"_s };
    // 9 and 009 have the same value, so they count as equal and stay in the order given, before 10
    // when ascending and after it when descending.
    QTest::newRow("numbers by value") << QStringList{ u"10"_s, u"9"_s, u"100"_s, u"009"_s } << Keys{}
                                      << QStringList{ u"9"_s, u"009"_s, u"10"_s, u"100"_s }
                                      << QStringList{ u"100"_s, u"10"_s, u"9"_s, u"009"_s };
    // A run of digits inside a text counts as one number: Task 9 comes before Task 10, although
    // the character 1 comes before 9. The bare Task, which both others begin with, comes first.
    QTest::newRow("digits in names by value")
        << QStringList{ u"Task 10"_s, u"Task 9"_s, u"Task"_s } << Keys{}
        << QStringList{ u"Task"_s, u"Task 9"_s, u"Task 10"_s } << QStringList{ u"Task 10"_s, u"Task 9"_s, u"Task"_s };
    QTest::newRow("digits before letters") << QStringList{ u"a1"_s, u"1a"_s } << Keys{}
                                           << QStringList{ u"1a"_s, u"a1"_s } << QStringList{ u"a1"_s, u"1a"_s };
    // By characters 100:00:01 would come before 10:00:00, because 0 sorts before the colon; by
    // value 100 comes after 10.
    QTest::newRow("duration texts") << QStringList{ u"10:00:00"_s, u"09:59:59"_s, u"100:00:01"_s } << Keys{}
                                    << QStringList{ u"09:59:59"_s, u"10:00:00"_s, u"100:00:01"_s }
                                    << QStringList{ u"100:00:01"_s, u"10:00:00"_s, u"09:59:59"_s };
    // The keys share one day, so their times alone decide the order.
    const QDate day(2024, 3, 7);
    // Times as texts that sort wrongly by their letters: the keys decide.
    QTest::newRow("keys over texts") << QStringList{ u"1:00 PM"_s, u"11:00 AM"_s, u"9:00 AM"_s }
                                     << Keys{ QDateTime(day, QTime(13, 0)), QDateTime(day, QTime(11, 0)),
                                            QDateTime(day, QTime(9, 0)) }
                                     << QStringList{ u"9:00 AM"_s, u"11:00 AM"_s, u"1:00 PM"_s }
                                     << QStringList{ u"1:00 PM"_s, u"11:00 AM"_s, u"9:00 AM"_s };
    // The invalid key in the middle puts its row first when ascending and last when descending.
    QTest::newRow("cells without a key before keyed ones")
        << QStringList{ u"1:00 PM"_s, u"-"_s, u"9:00 AM"_s }
        << Keys{ QDateTime(day, QTime(13, 0)), QVariant(), QDateTime(day, QTime(9, 0)) }
        << QStringList{ u"-"_s, u"9:00 AM"_s, u"1:00 PM"_s } << QStringList{ u"1:00 PM"_s, u"9:00 AM"_s, u"-"_s };
}

void RowTableTest::sort()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<QVariant>, keys);
    QFETCH(QStringList, ascending);
    QFETCH(QStringList, descending);
    LabelTable table;
    // Attached before the table is filled, so the reset and both sorts are checked for correct
    // model signals.
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.SetTexts(texts, keys);

    table.sort(0, Qt::AscendingOrder);
    QCOMPARE(table.Texts(), ascending);
    // This sort starts from the ascending rows, not from the order given. Equal texts still come
    // out as first given, since the first sort has kept them that way.
    table.sort(0, Qt::DescendingOrder);
    QCOMPARE(table.Texts(), descending);
    // Each record went with its row.
    for (const Labelled& row : table.Rows())
        QCOMPARE(row.text, texts[row.code - 1]);
}

// A panel keeps its selection through a header click: the selection model holds persistent indexes.
void RowTableTest::persistentIndexesFollowASort()
{
    LabelTable table;
    QAbstractItemModelTester tester(&table, QAbstractItemModelTester::FailureReportingMode::QtTest);
    table.SetTexts({ u"c"_s, u"a"_s, u"b"_s });
    QItemSelectionModel selection(&table);
    // Row 2 holds b. Sorted, the rows are a, b, c, so the selection has to move to row 1 and the
    // index on c from row 0 to row 2.
    selection.select(table.index(2, 0), QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    const QPersistentModelIndex first = table.index(0, 0);

    table.sort(0, Qt::AscendingOrder);

    QCOMPARE(first.row(), 2);
    QCOMPARE(first.data().toString(), u"c"_s);
    QCOMPARE(selection.selectedRows(), QModelIndexList{ table.index(1, 0) });
}

QTEST_MAIN(RowTableTest)
#include "RowTableTest.moc"
