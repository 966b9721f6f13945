// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/GridModel.h"

#include <QAbstractItemModelTester>
#include <QDateTime>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// The texts of one column's data rows, top to bottom.
QStringList Column(const GridModel& model, int col)
{
    QStringList texts;
    // Starts at 1 because row 0 is the header.
    for (int row = 1; row < model.RowCount(); ++row)
        texts << model.Cell(col, row);
    return texts;
}

// A row per name: the name in column 0, its code in the hidden-style column 1.
void Fill(GridModel& model, const QStringList& names)
{
    for (const QString& name : names) {
        // AppendRow returns the new row's number, and that number becomes the code. On a grid with
        // only its header, the first name gets code 1. The caller must have set at least two
        // columns.
        const int row = model.AppendRow();
        model.SetCell(0, row, name);
        model.SetCell(1, row, QString::number(row));
    }
}

} // namespace

// Two ways of counting meet in these tests. The grid's own methods count the header as row 0 and
// data from 1, while the QAbstractItemModel side counts data rows from 0 and has the header apart.
class GridModelTest : public QObject {
    Q_OBJECT

private slots:
    void staysConsistentThroughRowChanges();
    void rowNumbersAndLookups();
    void moveRow_data();
    void moveRow();
    void sortAscending_data();
    void sortAscending();
    void cellChangesSignalOnlyThatCell();
};

void GridModelTest::staysConsistentThroughRowChanges()
{
    GridModel model;
    // Listens to the model's signals from here on and turns any breach of the QAbstractItemModel
    // rules, such as a row count that does not match an announced insertion, into a test failure.
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColCount(2);
    Fill(model, { u"b"_s, u"c"_s });
    // The new row takes number 1 and pushes b and c down to 2 and 3. RowCount is then 4, and
    // inserting at exactly that number appends.
    QCOMPARE(model.InsertRow(1), 1);
    model.SetCell(0, 1, u"a"_s);
    QCOMPARE(model.InsertRow(model.RowCount()), 4);
    model.SetCell(0, 4, u"d"_s);
    QCOMPARE(Column(model, 0), (QStringList{ u"a"_s, u"b"_s, u"c"_s, u"d"_s }));

    // From a b c d, the first move gives b c d a, and the second takes d from row 3 to the top: d
    // b c a.
    QVERIFY(model.MoveRow(1, 4));
    QVERIFY(model.MoveRow(3, 1));
    QCOMPARE(Column(model, 0), (QStringList{ u"d"_s, u"b"_s, u"c"_s, u"a"_s }));
    // Row 2 is b here, which leaves d c a for the sort.
    QVERIFY(model.RemoveRow(2));
    model.sort(0, Qt::AscendingOrder);
    QCOMPARE(Column(model, 0), (QStringList{ u"a"_s, u"c"_s, u"d"_s }));

    // Adding columns keeps the existing cells and makes the new ones writable; removing columns
    // drops them without touching column 0.
    model.SetColCount(4);
    QCOMPARE(model.Cell(0, 1), u"a"_s);
    model.SetCell(3, 1, u"new column"_s);
    model.SetColCount(1);
    QCOMPARE(Column(model, 0), (QStringList{ u"a"_s, u"c"_s, u"d"_s }));

    // The header row stays, so the next appended row is number 1 again, and it must not bring back
    // the old text.
    model.ClearToHeader();
    QCOMPARE(model.RowCount(), 1);
    QCOMPARE(model.AppendRow(), 1);
    QCOMPARE(model.Cell(0, 1), QString());
}

void GridModelTest::rowNumbersAndLookups()
{
    GridModel model;
    model.SetColCount(2);
    model.SetCell(0, 0, u"Task Name"_s);
    // The same empty grid counts 1 row with its header and 0 rows as an item model.
    QCOMPARE(model.RowCount(), 1);
    QCOMPARE(model.rowCount(), 0);
    QCOMPARE(model.headerData(0, Qt::Horizontal).toString(), u"Task Name"_s);
    QCOMPARE(model.Cell(0, 0), u"Task Name"_s);
    QCOMPARE(model.FindRow(1, u"1"_s), -1);

    Fill(model, { u"Write"_s, u"Read"_s, u"Write"_s });
    // Two rows hold this name; the search returns the upper one.
    QCOMPARE(model.FindRow(0, u"Write"_s), 1);
    QCOMPARE(model.FindRow(1, u"2"_s), 2);
    QCOMPARE(model.FindRow(1, u"9"_s), -1);
    // A column outside the grid is a failed lookup like any other and gives -1.
    QCOMPARE(model.FindRow(7, u"Write"_s), -1);

    // Reads outside the grid, as with a row of -1 from a failed lookup, give nothing.
    QCOMPARE(model.Cell(1, -1), QString());
    // With three data rows the last valid row is 3 and the last valid column is 1, so this and the
    // next read are each one step too far.
    QCOMPARE(model.Cell(1, 4), QString());
    QCOMPARE(model.Cell(2, 1), QString());
    QVERIFY(!model.CheckBoxState(0, -1));
    // The header has a text but no cell to hand out: CellAt gives null for row 0, while Cell
    // returned its title above.
    QVERIFY(!model.CellAt(0, 0));

    // The header row is neither removed nor pushed down, nor are rows made past the end.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no row can be inserted"_s));
    QCOMPARE(model.InsertRow(0), -1);
    // Each call covers one message and must come before the code that logs it; the test fails if
    // the warning does not appear.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"no row can be inserted"_s));
    // RowCount is 4, so 4 would still append and 5 is the first number refused.
    QCOMPARE(model.InsertRow(5), -1);
    QVERIFY(!model.RemoveRow(0));
    QVERIFY(!model.RemoveRow(4));
    QCOMPARE(model.RowCount(), 4);
}

// The target is the number the row has after the move: 1 to 4 turns a b c d into b c d a. In the
// last three rows, a move onto itself, onto the header or past the end leaves the order alone.
void GridModelTest::moveRow_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<QStringList>("order");
    QTest::newRow("down by one") << 1 << 2 << QStringList{ u"b"_s, u"a"_s, u"c"_s, u"d"_s };
    QTest::newRow("up by one") << 3 << 2 << QStringList{ u"a"_s, u"c"_s, u"b"_s, u"d"_s };
    QTest::newRow("top to bottom") << 1 << 4 << QStringList{ u"b"_s, u"c"_s, u"d"_s, u"a"_s };
    QTest::newRow("bottom to top") << 4 << 1 << QStringList{ u"d"_s, u"a"_s, u"b"_s, u"c"_s };
    QTest::newRow("onto itself") << 2 << 2 << QStringList{ u"a"_s, u"b"_s, u"c"_s, u"d"_s };
    QTest::newRow("onto the header") << 2 << 0 << QStringList{ u"a"_s, u"b"_s, u"c"_s, u"d"_s };
    QTest::newRow("past the last row") << 4 << 5 << QStringList{ u"a"_s, u"b"_s, u"c"_s, u"d"_s };
}

// A moved row takes every cell kind and colour with it, as the order dialogs rely on.
void GridModelTest::moveRow()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(QStringList, order);
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColCount(5);
    const QStringList names{ u"a"_s, u"b"_s, u"c"_s, u"d"_s };
    for (const QString& name : names) {
        // Every value below is derived from the row number, so a row's old place can be told from
        // any of its cells. Row 3 gets red 150, a checked box, a button 13 pixels high and a bar
        // at 30.
        const int row = model.AppendRow();
        model.SetCell(0, row, name);
        model.SetFontColor(0, row, QColor(row * 50, 0, 0));
        model.SetCheckBox(1, row, row % 2 == 1);
        model.SetButton(2, row, u"Up "_s + name, QSize(20, 10 + row));
        model.SetBar(3, row, row * 10, name, BarColors{ QColor(0, row, 0) });
        model.SetCell(4, row, QString::number(row));
    }

    model.MoveRow(from, to);

    QCOMPARE(Column(model, 0), order);
    for (int row = 1; row < model.RowCount(); ++row) {
        // The row's number before the move, found by its name. After 1 to 4, row 4 holds a, so was
        // is 1 and the cells must show red 50, a checked box and a bar at 10.
        const int was = int(names.indexOf(model.Cell(0, row))) + 1;
        QCOMPARE(model.CellAt(0, row)->fontColor, QColor(was * 50, 0, 0));
        QCOMPARE(model.CellAt(1, row)->kind, CellKind::CheckBox);
        QCOMPARE(model.CheckBoxState(1, row), was % 2 == 1);
        QCOMPARE(model.CellAt(2, row)->kind, CellKind::Button);
        QCOMPARE(model.CellAt(2, row)->buttonSize, QSize(20, 10 + was));
        QCOMPARE(model.CellAt(3, row)->barValue, was * 10);
        QCOMPARE(model.CellAt(3, row)->barColors.bar, QColor(0, was, 0));
        QCOMPARE(model.Cell(4, row), QString::number(was));
    }
}

// Rows with an empty key list are sorted by their texts, the others by the keys set beside them.
void GridModelTest::sortAscending_data()
{
    using Keys = QList<QVariant>;
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Keys>("keys");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("texts") << QStringList{ u"pear"_s, u"apple"_s, u"fig"_s } << Keys{}
                           << QStringList{ u"apple"_s, u"fig"_s, u"pear"_s };
    // Letters that differ only in case count as equal and keep their earlier order, so A stays
    // before a and b before B.
    QTest::newRow("case does not split") << QStringList{ u"b"_s, u"A"_s, u"a"_s, u"B"_s } << Keys{}
                                         << QStringList{ u"A"_s, u"a"_s, u"b"_s, u"B"_s };
    QTest::newRow("numbers by value") << QStringList{ u"10"_s, u"9"_s, u"100"_s } << Keys{}
                                      << QStringList{ u"9"_s, u"10"_s, u"100"_s };
    QTest::newRow("digits in names by value")
        << QStringList{ u"Task 10"_s, u"Task 9"_s } << Keys{} << QStringList{ u"Task 9"_s, u"Task 10"_s };
    QTest::newRow("duration texts") << QStringList{ u"10:00:00"_s, u"09:59:59"_s, u"00:00:01"_s } << Keys{}
                                    << QStringList{ u"00:00:01"_s, u"09:59:59"_s, u"10:00:00"_s };
    const QDate day(2024, 3, 7);
    // Times as texts that sort wrongly by their letters: the keys decide.
    QTest::newRow("keys over texts") << QStringList{ u"1:00 PM"_s, u"11:00 AM"_s, u"9:00 AM"_s }
                                     << Keys{ QDateTime(day, QTime(13, 0)), QDateTime(day, QTime(11, 0)),
                                            QDateTime(day, QTime(9, 0)) }
                                     << QStringList{ u"9:00 AM"_s, u"11:00 AM"_s, u"1:00 PM"_s };
    // An invalid QVariant stands for a cell without a key, and such a cell goes above those that
    // have one.
    QTest::newRow("cells without a key first")
        << QStringList{ u"1:00 PM"_s, u"-"_s, u"9:00 AM"_s }
        << Keys{ QDateTime(day, QTime(13, 0)), QVariant(), QDateTime(day, QTime(9, 0)) }
        << QStringList{ u"-"_s, u"9:00 AM"_s, u"1:00 PM"_s };
}

// The texts within one data row must differ, because the final loop finds a row's origin by its
// text. In the numbers case 9 was the second row, so after sorting to the top it must still carry
// code 2.
void GridModelTest::sortAscending()
{
    QFETCH(QStringList, texts);
    QFETCH(QList<QVariant>, keys);
    QFETCH(QStringList, sorted);
    GridModel model;
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    model.SetColCount(2);
    Fill(model, texts);
    // Keys are listed from 0 and data rows start at 1, hence the shift.
    for (int i = 0; i < keys.size(); ++i)
        model.SetSortKey(0, i + 1, keys[i]);

    model.sort(0, Qt::AscendingOrder);

    QCOMPARE(Column(model, 0), sorted);
    // The hidden codes went with their rows.
    for (int row = 1; row < model.RowCount(); ++row)
        QCOMPARE(model.Cell(1, row), QString::number(texts.indexOf(model.Cell(0, row)) + 1));
}

// The one-second refresh rewrites a whole column; each write must stay one cell's repaint.
void GridModelTest::cellChangesSignalOnlyThatCell()
{
    GridModel model;
    model.SetColCount(4);
    for (int i = 0; i < 300; ++i)
        model.AppendRow();
    // The spies are set up after the rows are filled, so they record the four writes below and
    // nothing from the setup.
    QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
    QSignalSpy headerChanged(&model, &QAbstractItemModel::headerDataChanged);

    model.SetBar(3, 150, 42, u"01:00:00"_s);
    model.SetCell(2, 299, u"x"_s);
    model.SetFontColor(1, 1, Qt::red);
    model.SetCell(3, 0, u"Duration"_s);

    // Model indexes leave out the header, so grid row 150 is index row 149. The write to row 0 has
    // no entry here, as it must signal a header change instead.
    const QList<QModelIndex> cells{ model.index(149, 3), model.index(298, 2), model.index(0, 1) };
    QCOMPARE(changed.size(), cells.size());
    for (int i = 0; i < cells.size(); ++i) {
        // The first two arguments of dataChanged are the top left and bottom right of the changed
        // area; when both are the same index, the area is one cell.
        QCOMPARE(changed[i][0].toModelIndex(), cells[i]);
        QCOMPARE(changed[i][1].toModelIndex(), cells[i]);
    }
    QCOMPARE(headerChanged.size(), 1);
}

QTEST_GUILESS_MAIN(GridModelTest)
#include "GridModelTest.moc"
