// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mouse events through the window system, so that a double-click arrives as a real one does:
// press, release, press, double-click, release.
#define QTEST_QPA_MOUSE_HANDLING

#include "ui/grid/Grid.h"

#include <QApplication>
#include <QHeaderView>
#include <QHelpEvent>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

using namespace Qt::StringLiterals;

namespace {

bool Show(Grid& grid, QSize size = { 300, 200 })
{
    grid.resize(size);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

QPoint CellCentre(const Grid& grid, int col, int row)
{
    return grid.visualRect(grid.Model().index(row - 1, col)).center();
}

void ClickHeader(Grid& grid, int col)
{
    QHeaderView* header = grid.horizontalHeader();
    const QPoint middle(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

QStringList Column(const Grid& grid, int col)
{
    QStringList texts;
    for (int row = 1; row < grid.RowCount(); ++row)
        texts << grid.Cell(col, row);
    return texts;
}

// Three rows of a check box, a name, a Start button and an Up picture button, as the panels use.
void FillControls(Grid& grid)
{
    grid.SetHeaders({ u"S"_s, u"Name"_s, u"Start"_s, u"Up"_s });
    grid.SetColumnWidth(0, 20);
    grid.SetColumnWidth(2, 55);
    grid.SetColumnWidth(3, 46);
    grid.SetStretchColumn(1);
    QPixmap arrow(16, 16);
    arrow.fill(Qt::darkBlue);
    for (int i = 0; i < 3; ++i) {
        const int row = grid.AppendRow();
        grid.SetCheckBox(0, row, false);
        grid.SetCell(1, row, u"Task %1"_s.arg(row));
        grid.SetButton(2, row, u"Start"_s, QSize(41, 20));
        grid.SetPictureButton(3, row, arrow, QSize(20, 20));
    }
}

} // namespace

class GridViewTest : public QObject {
    Q_OBJECT

private slots:
    void hiddenAndStretchColumnsShareTheWidth();
    void dragResizesOnlyWhenAsked_data();
    void dragResizesOnlyWhenAsked();
    void checkBoxClickTogglesAndReports();
    void buttonClicksReportColumnAndRow();
    void clicksBesideTheDrawnButtonOnlySelect();
    void doubleClick_data();
    void doubleClick();
    void headerClickSorts_data();
    void headerClickSorts();
    void scrollToRowWithTheFirstColumnHidden();
    void selectionSurvivesClicksBesideTheRows_data();
    void selectionSurvivesClicksBesideTheRows();
    void cutTextHasItsWholeTextAsTooltip();
    void nameColumnKeepsTwelveCharacters();
};

void GridViewTest::hiddenAndStretchColumnsShareTheWidth()
{
    Grid grid;
    grid.SetHeaders({ u"Task Name"_s, u"Start"_s, u"Code"_s, u"ProjectCode"_s });
    grid.SetColumnWidth(1, 55);
    grid.SetColumnWidth(2, 80);
    grid.SetStretchColumn(0);
    grid.HideColumn(2);
    grid.HideColumn(3);
    QVERIFY(Show(grid));
    QVERIFY(grid.horizontalHeader()->isVisible());
    QCOMPARE(grid.horizontalHeader()->height(), 22);

    const int row = grid.AppendRow();
    grid.SetCell(2, row, u"17"_s);
    grid.SetCell(3, row, u"4"_s);
    const int width = grid.viewport()->width();
    QCOMPARE(grid.columnWidth(0) + grid.columnWidth(1), width);
    QCOMPARE(grid.horizontalHeader()->length(), width);
    QVERIFY(!grid.horizontalScrollBar()->isVisible());
    QCOMPARE(grid.Cell(2, row), u"17"_s);
    QCOMPARE(grid.Cell(3, row), u"4"_s);

    // The panels empty and refill their grids on every reload.
    grid.ClearToHeader();
    grid.AppendRow();
    QVERIFY(grid.isColumnHidden(2) && grid.isColumnHidden(3));
    grid.resize(450, 200);
    QTRY_COMPARE(grid.columnWidth(0), grid.viewport()->width() - 55);
}

void GridViewTest::dragResizesOnlyWhenAsked_data()
{
    QTest::addColumn<bool>("resizable");
    QTest::newRow("resizable") << true;
    QTest::newRow("fixed") << false;
}

void GridViewTest::dragResizesOnlyWhenAsked()
{
    QFETCH(bool, resizable);
    Grid grid;
    grid.SetHeaders({ u"Task Name"_s, u"Duration"_s, u"Start"_s });
    grid.SetStretchColumn(0);
    grid.SetColumnWidth(1, 93);
    grid.SetColumnWidth(2, 60);
    grid.SetColumnsResizable(resizable);
    QVERIFY(Show(grid, { 400, 200 }));

    // Drag the border between Duration and Start 30 pixels to the right.
    QWidget* header = grid.horizontalHeader()->viewport();
    const QPoint border(grid.horizontalHeader()->sectionViewportPosition(2) - 1, 10);
    QTest::mousePress(header, Qt::LeftButton, {}, border);
    QTest::mouseMove(header, border + QPoint(15, 0));
    QTest::mouseMove(header, border + QPoint(30, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, border + QPoint(30, 0));

    QCOMPARE(grid.columnWidth(1), resizable ? 123 : 93);
    QCOMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
}

void GridViewTest::checkBoxClickTogglesAndReports()
{
    Grid grid;
    FillControls(grid);
    QVERIFY(Show(grid));
    QSignalSpy checked(&grid, &Grid::CheckBoxClicked);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 2));

    QCOMPARE(checked.size(), 3);
    QCOMPARE(checked[0], (QVariantList{ 0, 2, true }));
    QCOMPARE(checked[1], (QVariantList{ 0, 3, true }));
    QCOMPARE(checked[2], (QVariantList{ 0, 2, false }));
    QVERIFY(!grid.CheckBoxState(0, 2));
    QVERIFY(grid.CheckBoxState(0, 3));
    QVERIFY(!grid.CheckBoxState(0, 1));
}

void GridViewTest::buttonClicksReportColumnAndRow()
{
    Grid grid;
    FillControls(grid);
    QVERIFY(Show(grid));
    QSignalSpy clicked(&grid, &Grid::ButtonClicked);
    QSignalSpy checked(&grid, &Grid::CheckBoxClicked);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 3));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 3, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 2));

    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked[0], (QVariantList{ 2, 3 }));
    QCOMPARE(clicked[1], (QVariantList{ 3, 1 }));
    QCOMPARE(checked.size(), 0);
    QCOMPARE(grid.SelectedRow(), 2);
}

void GridViewTest::clicksBesideTheDrawnButtonOnlySelect()
{
    Grid grid;
    FillControls(grid);
    QVERIFY(Show(grid));
    QSignalSpy clicked(&grid, &Grid::ButtonClicked);
    const QRect startCell = grid.visualRect(grid.Model().index(1, 2));
    QCOMPARE(grid.SelectedRow(), -1);

    // The 55-pixel cell draws a 41-pixel button: its edges lie outside the button.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(startCell.left() + 2, startCell.center().y()));
    QCOMPARE(grid.SelectedRow(), 2);
    // Pressed on one button, released on another.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 1));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 3));
    // Pressed beside the button, released on it.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, QPoint(startCell.right() - 2, startCell.center().y()));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, startCell.center());

    QCOMPARE(clicked.size(), 0);
}

void GridViewTest::doubleClick_data()
{
    QTest::addColumn<bool>("onARow");
    QTest::addColumn<int>("col");
    QTest::addColumn<int>("doubleClicks");
    QTest::addColumn<int>("buttonClicks");
    QTest::newRow("on a name") << true << 1 << 1 << 0;
    QTest::newRow("below the rows") << false << 1 << 1 << 0;
    QTest::newRow("on a button: two clicks") << true << 2 << 0 << 2;
}

void GridViewTest::doubleClick()
{
    QFETCH(bool, onARow);
    QFETCH(int, col);
    QFETCH(int, doubleClicks);
    QFETCH(int, buttonClicks);
    Grid grid;
    FillControls(grid);
    QVERIFY(Show(grid));
    QSignalSpy doubled(&grid, &Grid::DoubleClicked);
    QSignalSpy clicked(&grid, &Grid::ButtonClicked);

    const QPoint where = onARow ? CellCentre(grid, col, 2) : QPoint(20, grid.viewport()->height() - 5);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, where);

    QCOMPARE(doubled.size(), doubleClicks);
    QCOMPARE(clicked.size(), buttonClicks);
}

void GridViewTest::headerClickSorts_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("mark");
    QTest::newRow("no rows") << true << QStringList{} << QStringList{} << QStringList{} << -1;
    QTest::newRow("one row") << true << QStringList{ u"b"_s } << QStringList{ u"b"_s } << QStringList{ u"b"_s } << -1;
    QTest::newRow("two rows") << true << QStringList{ u"b"_s, u"a"_s } << QStringList{ u"a"_s, u"b"_s }
                              << QStringList{ u"b"_s, u"a"_s } << 0;
    QTest::newRow("three rows") << true << QStringList{ u"b"_s, u"c"_s, u"a"_s }
                                << QStringList{ u"a"_s, u"b"_s, u"c"_s } << QStringList{ u"c"_s, u"b"_s, u"a"_s } << 0;
    QTest::newRow("sorting off") << false << QStringList{ u"b"_s, u"a"_s } << QStringList{ u"b"_s, u"a"_s }
                                 << QStringList{ u"b"_s, u"a"_s } << -1;
}

void GridViewTest::headerClickSorts()
{
    QFETCH(bool, enabled);
    QFETCH(QStringList, names);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, mark);
    Grid grid;
    grid.SetHeaders({ u"Task Name"_s, u"Number"_s, u"Code"_s });
    grid.HideColumn(2);
    grid.EnableHeaderSorting(enabled);
    for (const QString& name : names) {
        const int row = grid.AppendRow();
        grid.SetCell(0, row, name);
        grid.SetCell(1, row, QString::number(row));
        grid.SetCell(2, row, u"code of "_s + name);
    }
    grid.SelectRow(grid.FindRow(0, u"b"_s));
    QVERIFY(Show(grid));
    QHeaderView* header = grid.horizontalHeader();

    ClickHeader(grid, 0);
    QCOMPARE(Column(grid, 0), first);
    QCOMPARE(header->sortIndicatorSection(), mark);
    QCOMPARE(grid.SelectedRow(), grid.FindRow(0, u"b"_s));
    for (int row = 1; row < grid.RowCount(); ++row)
        QCOMPARE(grid.Cell(2, row), u"code of "_s + grid.Cell(0, row));

    ClickHeader(grid, 0);
    QCOMPARE(Column(grid, 0), second);
    if (mark >= 0)
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Another column starts ascending again: the numbers give back the first order.
    ClickHeader(grid, 1);
    QCOMPARE(Column(grid, 0), names);
    QCOMPARE(header->sortIndicatorSection(), mark < 0 ? -1 : 1);

    grid.ClearToHeader();
    QCOMPARE(header->sortIndicatorSection(), -1);
}

// The order dialogs scroll to a moved row; their first visible column is not column 0 in every grid.
void GridViewTest::scrollToRowWithTheFirstColumnHidden()
{
    Grid grid;
    grid.SetHeaders({ u"Code"_s, u"Name"_s });
    grid.HideColumn(0);
    for (int i = 0; i < 300; ++i)
        grid.SetCell(1, grid.AppendRow(), QString::number(i + 1));
    QVERIFY(Show(grid));

    grid.SelectRow(300);
    grid.ScrollToRow(300);

    const QRect shown = grid.visualRect(grid.Model().index(299, 1));
    QVERIFY(grid.viewport()->rect().contains(shown));
    QCOMPARE(grid.SelectedRow(), 300);
    grid.SelectRow(0);
    QCOMPARE(grid.SelectedRow(), -1);
}

void GridViewTest::selectionSurvivesClicksBesideTheRows_data()
{
    QTest::addColumn<bool>("belowTheRows");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("a click below the last row") << true << int(Qt::NoModifier);
    QTest::newRow("a Ctrl-click on the selected row") << false << int(Qt::ControlModifier);
}

// The panels' buttons act on the selected row: a grid with rows always has one selected.
void GridViewTest::selectionSurvivesClicksBesideTheRows()
{
    QFETCH(bool, belowTheRows);
    QFETCH(int, modifiers);
    Grid grid;
    FillControls(grid);
    QVERIFY(Show(grid));
    grid.SelectRow(2);
    const QPoint at
        = belowTheRows ? QPoint(CellCentre(grid, 1, 3).x(), grid.viewport()->height() - 5) : CellCentre(grid, 1, 2);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), at);
    QCOMPARE(grid.SelectedRow(), 2);
}

void GridViewTest::cutTextHasItsWholeTextAsTooltip()
{
    Grid grid;
    FillControls(grid);
    const QString longName = u"A task whose name is far too long for its narrow column"_s;
    grid.SetCell(1, 1, longName);
    QVERIFY(Show(grid));
    for (int row : { 2, 1 }) { // the row that fits first: a shown tooltip takes a moment to go
        QHelpEvent help(
            QEvent::ToolTip, CellCentre(grid, 1, row), grid.viewport()->mapToGlobal(CellCentre(grid, 1, row)));
        QApplication::sendEvent(grid.viewport(), &help);
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), row == 1 ? longName : QString());
        QToolTip::hideText();
    }
}

void GridViewTest::nameColumnKeepsTwelveCharacters()
{
    Grid grid;
    FillControls(grid);
    QVERIFY(Show(grid, { 150, 200 }));
    QVERIFY(grid.columnWidth(1) >= grid.fontMetrics().averageCharWidth() * 12);
    grid.resize(400, 200);
    QTest::qWait(0);
    QCOMPARE(grid.columnWidth(1), grid.viewport()->width() - 20 - 55 - 46);
}

QTEST_MAIN(GridViewTest)
#include "GridViewTest.moc"
