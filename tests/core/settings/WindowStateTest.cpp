// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/WindowState.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Checks where a remembered window is put on the screens present now, and how its state is stored.
// PlaceOnScreens is fed plain rectangles, so no real screen is needed. The file tests write a
// state and read it back, or read a damaged file in which each bad value must fall away without
// taking the good ones along.
class WindowStateTest : public QObject {
    Q_OBJECT

private slots:
    void placeOnScreens_data();
    void placeOnScreens();
    void roundTripKeepsEveryValue();
    void damagedValuesAreDroppedOneByOne();
};

namespace {
const QRect kLeft(0, 0, 1280, 900); // the primary screen's available area
// Spans x from 1280 to 3199 and y from 100 to 1099, so it adjoins kLeft without overlapping it.
const QRect kRight(1280, 100, 1920, 1000); // a second screen, lower and larger
} // namespace

void WindowStateTest::placeOnScreens_data()
{
    QTest::addColumn<QRect>("wanted");
    QTest::addColumn<QList<QRect>>("areas");
    QTest::addColumn<QRect>("placed");
    const QList<QRect> two{ kLeft, kRight };
    QTest::newRow("inside stays") << QRect(100, 50, 900, 650) << two << QRect(100, 50, 900, 650);
    QTest::newRow("on the second screen stays there")
        << QRect(1500, 200, 900, 650) << two << QRect(1500, 200, 900, 650);
    // The right edge of the area is 1280 + 1920 = 3200, so a width of 900 puts x at 2300.
    QTest::newRow("partly past the right edge moves in")
        << QRect(3000, 200, 900, 650) << two << QRect(2300, 200, 900, 650);
    QTest::newRow("above the top moves down, the title bar reachable")
        << QRect(100, -40, 900, 650) << two << QRect(100, 0, 900, 650);
    // The window covers x from 1000 to 1899: 280 columns on the left screen, 620 on the right.
    QTest::newRow("mostly on the second screen goes there")
        << QRect(1000, 300, 900, 650) << two << QRect(1280, 300, 900, 650);
    // Centred: (1280 - 900) / 2 = 190 and (900 - 650) / 2 = 125.
    QTest::newRow("off every screen: centred on the primary")
        << QRect(-5000, 4000, 900, 650) << two << QRect(190, 125, 900, 650);
    QTest::newRow("screen gone: centred on the primary")
        << QRect(1500, 200, 900, 650) << QList<QRect>{ kLeft } << QRect(190, 125, 900, 650);
    QTest::newRow("larger than the area shrinks")
        << QRect(10, 10, 3000, 2000) << QList<QRect>{ kLeft } << QRect(0, 0, 1280, 900);
}

void WindowStateTest::placeOnScreens()
{
    QFETCH(QRect, wanted);
    QFETCH(QList<QRect>, areas);
    QFETCH(QRect, placed);
    QCOMPARE(PlaceOnScreens(wanted, areas, kLeft), placed);
}

void WindowStateTest::roundTripKeepsEveryValue()
{
    QTemporaryDir dir;
    // The temporary folder is empty, so WriteWindowState has to create SETUP itself.
    const QString path = dir.filePath(QStringLiteral("SETUP/window-state.ini"));
    WindowState state;
    // A negative x is valid and must survive, as must the zero among the sizes below.
    state.normalGeometry = QRect(-20, 30, 800, 600);
    state.frame = QMargins(1, 28, 1, 1);
    state.maximized = true;
    state.sizes.insert(QStringLiteral("Splitter1"), { 355, 563 });
    state.sizes.insert(QStringLiteral("gridTaskLog"), { 234, 0, 120, 120 });
    QVERIFY(WriteWindowState(state, path));

    const WindowState read = ReadWindowState(path);
    QCOMPARE(read.normalGeometry, state.normalGeometry);
    QCOMPARE(read.frame, state.frame);
    QCOMPARE(read.maximized, true);
    QCOMPARE(read.sizes, state.sizes);
}

void WindowStateTest::damagedValuesAreDroppedOneByOne()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("window-state.ini"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A width of 0 invalidates the whole geometry. In [Sizes], one bad number drops its entire
    // list, so the 100 before the x goes too.
    file.write("[Window]\nx=10\ny=20\nwidth=0\nheight=500\n"
               "[Sizes]\nSplitter1=300, 400\nsplitTaskList=100, x\ngridTaskLog=99999999\n");
    file.close();

    const WindowState read = ReadWindowState(path);
    QVERIFY(!read.normalGeometry.isValid());
    QCOMPARE(read.sizes.keys(), QStringList{ QStringLiteral("Splitter1") });
    QCOMPARE(read.sizes.value(QStringLiteral("Splitter1")), (QList<int>{ 300, 400 }));
}

QTEST_GUILESS_MAIN(WindowStateTest)
#include "WindowStateTest.moc"
