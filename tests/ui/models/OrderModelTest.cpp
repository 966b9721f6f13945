// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/models/OrderModel.h"

#include <QAbstractItemModelTester>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

// Checks moves of a single row in an OrderModel of four rows, case by case. The data gives the
// move, the result expected of Move and the order afterwards. The test body then compares what
// must agree after a move: the names shown, the codes handed out in order and the rowsMoved signal
// that attached views rely on.
class OrderModelTest : public QObject {
    Q_OBJECT

private slots:
    void move_data();
    void move();
};

void OrderModelTest::move_data()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("to");
    QTest::addColumn<bool>("moved");
    QTest::addColumn<QString>("order");
    QTest::addColumn<int>("destination"); // as rowsMoved names it; -1: no signal
    // The destination is the row in front of which the moved one lands, counted before the move:
    // down from 0 to 1 gives 2, up from 2 to 1 gives 1.
    QTest::newRow("down by one") << 0 << 1 << true << u"bacd"_s << 2;
    QTest::newRow("up by one") << 2 << 1 << true << u"acbd"_s << 1;
    QTest::newRow("top to bottom") << 0 << 3 << true << u"bcda"_s << 4;
    QTest::newRow("bottom to top") << 3 << 0 << true << u"dabc"_s << 0;
    // Counts as a successful move, though nothing changes and no signal may go out.
    QTest::newRow("onto itself") << 1 << 1 << true << u"abcd"_s << -1;
    QTest::newRow("above the first row") << 1 << -1 << false << u"abcd"_s << -1;
    QTest::newRow("past the last row") << 3 << 4 << false << u"abcd"_s << -1;
    QTest::newRow("from outside") << 4 << 0 << false << u"abcd"_s << -1;
}

// The order dialogs move a row up or down and save the codes in their new order.
void OrderModelTest::move()
{
    QFETCH(int, from);
    QFETCH(int, to);
    QFETCH(bool, moved);
    QFETCH(QString, order);
    QFETCH(int, destination);
    OrderModel model(u"Project Name"_s, QIcon(), QIcon());
    QAbstractItemModelTester tester(&model, QAbstractItemModelTester::FailureReportingMode::QtTest);
    const QString names = u"abcd"_s;
    QVector<NamedCode> rows;
    for (int i = 0; i < names.size(); ++i)
        rows.append({ i + 1, names.mid(i, 1) });
    model.SetNames(rows);
    QSignalSpy rowsMoved(&model, &QAbstractItemModel::rowsMoved);

    QCOMPARE(model.Move(from, to), moved);

    QString shown;
    for (int row = 0; row < model.rowCount(); ++row)
        shown += model.index(row, OrderModel::Name).data().toString();
    QCOMPARE(shown, order);
    // The expected codes are the places of the names in the starting order, from 1: bacd gives 2,
    // 1, 3, 4.
    QVector<int> codes;
    for (QChar name : order)
        codes.append(int(names.indexOf(name)) + 1);
    QCOMPARE(model.CodesInOrder(), codes);
    QCOMPARE(rowsMoved.size(), destination < 0 ? 0 : 1);
    if (destination >= 0) {
        // Arguments 1 and 2 are the first and last row moved, the same here because one row moves
        // at a time.
        QCOMPARE(rowsMoved[0][1].toInt(), from);
        QCOMPARE(rowsMoved[0][2].toInt(), from);
        QCOMPARE(rowsMoved[0][4].toInt(), destination);
    }
}

QTEST_MAIN(OrderModelTest)
#include "OrderModelTest.moc"
