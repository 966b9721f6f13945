// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Mouse events through the window system, so that a double-click arrives as a real one does:
// press, release, press, double-click, release.
#define QTEST_QPA_MOUSE_HANDLING

#include "StandInModel.h"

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

// The point is in viewport coordinates, so events for it go to grid.viewport() and not to the grid
// itself. Callers name the column first, while the model's index takes the row first.
QPoint CellCentre(const Grid& grid, int col, int row)
{
    return grid.visualRect(grid.model()->index(row, col)).center();
}

void ClickHeader(Grid& grid, int col)
{
    QHeaderView* header = grid.horizontalHeader();
    // The middle of the section keeps the click away from its borders, where a header takes a
    // press as the start of a resize. The position is one in the header's viewport, which is also
    // where the click is sent.
    const QPoint middle(header->sectionViewportPosition(col) + header->sectionSize(col) / 2, header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, middle);
}

// Reads the model and not the view, so the order is the one the model holds now. A model without
// rows gives an empty list, which is what the "no rows" case compares with.
QStringList Column(const QAbstractItemModel& model, int col)
{
    QStringList texts;
    for (int row = 0; row < model.rowCount(); ++row)
        texts << model.index(row, col).data().toString();
    return texts;
}

// Three rows of a check box, a name, a Start button and an Up picture button, as the panels have.
struct ControlsGrid {
    ControlsGrid()
    {
        QPixmap arrow(16, 16);
        arrow.fill(Qt::darkBlue);
        for (int row = 0; row < 3; ++row) {
            model.appendRow({ StandInModel::CheckBox(false), StandInModel::Text(u"Task %1"_s.arg(row)),
                StandInModel::Button(u"Start"_s, QSize(41, 20)), StandInModel::PictureButton(arrow, QSize(20, 20)) });
        }
        grid.setModel(&model);
        // The fixed columns take 20 + 55 + 46 = 121 pixels, and the name column gets what is left
        // of the viewport. Column 2 is wider than its 41-pixel button on purpose: the clicks
        // beside the button need that margin.
        grid.setColumnWidth(0, 20);
        grid.setColumnWidth(2, 55);
        grid.setColumnWidth(3, 46);
        grid.SetStretchColumn(1);
    }

    // Has to stay above the grid: members are destroyed in reverse order, so the grid goes first
    // and never points to a model that is gone.
    StandInModel model{ { u"S"_s, u"Name"_s, u"Start"_s, u"Up"_s } };
    Grid grid;
};

} // namespace

// Qt Test runs the private slots as tests in the order they are declared, and calls a slot ending
// in _data to fill the table of the test with the same name. A new test only needs to be declared
// here.
class GridViewTest : public QObject {
    Q_OBJECT

private slots:
    void stretchColumnTakesTheWidthLeft();
    void dragResizesOnlyWhenAsked_data();
    void dragResizesOnlyWhenAsked();
    void checkBoxClickTogglesAndReports();
    void buttonClicksReportTheirCell();
    void clicksBesideTheDrawnButtonOnlySelect();
    void doubleClick_data();
    void doubleClick();
    void headerClickSorts_data();
    void headerClickSorts();
    void scrollToRowAndSelectRowOrNone();
    void selectionSurvivesClicksBesideTheRows_data();
    void selectionSurvivesClicksBesideTheRows();
    void cutTextHasItsWholeTextAsTooltip();
    void nameColumnKeepsTwelveCharacters();
};

void GridViewTest::stretchColumnTakesTheWidthLeft()
{
    StandInModel model({ u"Task Name"_s, u"Start"_s, u"Total"_s });
    model.appendRow({ StandInModel::Text(u"Write"_s), StandInModel::Button(u"Start"_s, QSize(41, 20)),
        StandInModel::Bar(50, u"01:00:00"_s) });
    Grid grid;
    grid.setModel(&model);
    grid.setColumnWidth(1, 55);
    grid.setColumnWidth(2, 80);
    grid.SetStretchColumn(0);
    QVERIFY(Show(grid));
    QVERIFY(grid.horizontalHeader()->isVisible());
    QCOMPARE(grid.horizontalHeader()->height(), 22);

    // Read from the viewport instead of taken as the window's 300 pixels, as a frame or a scroll
    // bar is not part of the room the columns share. The fixed columns use 135 of it.
    const int width = grid.viewport()->width();
    QCOMPARE(grid.columnWidth(0) + 55 + 80, width);
    QCOMPARE(grid.horizontalHeader()->length(), width);
    QVERIFY(!grid.horizontalScrollBar()->isVisible());

    // The panels' models give all their rows anew on every reload.
    model.Reset();
    grid.resize(450, 200);
    // Retried until it holds, since the new layout may only come once events have run. The stretch
    // must outlast the model's reset above, and the fixed column must keep its 80 pixels.
    QTRY_COMPARE(grid.columnWidth(0), grid.viewport()->width() - 55 - 80);
    QCOMPARE(grid.columnWidth(2), 80);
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
    StandInModel model({ u"Task Name"_s, u"Duration"_s, u"Start"_s });
    Grid grid;
    grid.setModel(&model);
    grid.SetStretchColumn(0);
    grid.setColumnWidth(1, 93);
    grid.setColumnWidth(2, 60);
    grid.SetColumnsResizable(resizable);
    QVERIFY(Show(grid, { 400, 200 }));

    // Drag the border between Duration and Start 30 pixels to the right.
    QWidget* header = grid.horizontalHeader()->viewport();
    // One pixel left of where column 2 starts is the last pixel of column 1, close enough to their
    // border to grab it.
    const QPoint border(grid.horizontalHeader()->sectionViewportPosition(2) - 1, 10);
    QTest::mousePress(header, Qt::LeftButton, {}, border);
    QTest::mouseMove(header, border + QPoint(15, 0));
    QTest::mouseMove(header, border + QPoint(30, 0));
    QTest::mouseRelease(header, Qt::LeftButton, {}, border + QPoint(30, 0));

    // Dragged by 30 pixels, 93 becomes 123. The header must still be exactly as wide as the
    // viewport, so the other columns give up what this one gains.
    QCOMPARE(grid.columnWidth(1), resizable ? 123 : 93);
    QCOMPARE(grid.horizontalHeader()->length(), grid.viewport()->width());
}

void GridViewTest::checkBoxClickTogglesAndReports()
{
    ControlsGrid controls;
    Grid& grid = controls.grid;
    QVERIFY(Show(grid));
    QSignalSpy checked(&grid, &Grid::CheckBoxClicked);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 1));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 0, 1));

    const QAbstractItemModel& model = controls.model;
    // Row 1 is clicked twice and row 0 not at all, so the third report has to be false: the signal
    // carries the state after the click, not the one before.
    const QList<std::pair<int, bool>> reported{ { 1, true }, { 2, true }, { 1, false } };
    QCOMPARE(checked.size(), reported.size());
    for (int i = 0; i < reported.size(); ++i) {
        QCOMPARE(checked[i][0].toModelIndex(), model.index(reported[i].first, 0));
        QCOMPARE(checked[i][1].toBool(), reported[i].second);
    }
    // The model was told each new state.
    const QList<int> states{ Qt::Unchecked, Qt::Unchecked, Qt::Checked };
    for (int row = 0; row < 3; ++row)
        QCOMPARE(model.index(row, 0).data(Qt::CheckStateRole).toInt(), states[row]);
}

void GridViewTest::buttonClicksReportTheirCell()
{
    ControlsGrid controls;
    Grid& grid = controls.grid;
    QVERIFY(Show(grid));
    QSignalSpy clicked(&grid, &Grid::ButtonClicked);
    QSignalSpy checked(&grid, &Grid::CheckBoxClicked);

    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 2));
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 3, 0));
    // A click on plain text reports no button and no check box; its only effect is that row 1 is
    // selected.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 1, 1));

    QCOMPARE(clicked.size(), 2);
    QCOMPARE(clicked[0][0].toModelIndex(), controls.model.index(2, 2));
    QCOMPARE(clicked[1][0].toModelIndex(), controls.model.index(0, 3));
    QCOMPARE(checked.size(), 0);
    QCOMPARE(grid.SelectedRow(), 1);
}

// A button click counts only when press and release both fall on the same drawn button. The three
// attempts here each break that rule in another way, and one count of zero at the end covers them
// all.
void GridViewTest::clicksBesideTheDrawnButtonOnlySelect()
{
    ControlsGrid controls;
    Grid& grid = controls.grid;
    QVERIFY(Show(grid));
    QSignalSpy clicked(&grid, &Grid::ButtonClicked);
    const QRect startCell = grid.visualRect(controls.model.index(1, 2));
    // -1 means that no row is selected. Checked first, it shows that the selection of row 1 below
    // comes from the click beside the button.
    QCOMPARE(grid.SelectedRow(), -1);

    // The 55-pixel cell draws a 41-pixel button: its edges lie outside the button.
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, QPoint(startCell.left() + 2, startCell.center().y()));
    QCOMPARE(grid.SelectedRow(), 1);
    // Pressed on one button, released on another.
    QTest::mousePress(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 0));
    QTest::mouseRelease(grid.viewport(), Qt::LeftButton, {}, CellCentre(grid, 2, 2));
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
    // The column given here is not used: the point is worked out from the viewport's height. A
    // double-click on the empty part is still reported.
    QTest::newRow("below the rows") << false << 1 << 1 << 0;
    // Each press and release of the pair counts as a click of its own, so quick clicks on a button
    // are not lost, and no double-click is reported.
    QTest::newRow("on a button: two clicks") << true << 2 << 0 << 2;
}

void GridViewTest::doubleClick()
{
    QFETCH(bool, onARow);
    QFETCH(int, col);
    QFETCH(int, doubleClicks);
    QFETCH(int, buttonClicks);
    ControlsGrid controls;
    Grid& grid = controls.grid;
    QVERIFY(Show(grid));
    QSignalSpy doubled(&grid, &Grid::DoubleClicked);
    QSignalSpy clicked(&grid, &Grid::ButtonClicked);

    // Five pixels above the viewport's bottom lies below the rows only while three rows are
    // shorter than the window; a smaller window or more rows would need another point.
    const QPoint where = onARow ? CellCentre(grid, col, 1) : QPoint(20, grid.viewport()->height() - 5);
    QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, where);

    QCOMPARE(doubled.size(), doubleClicks);
    QCOMPARE(clicked.size(), buttonClicks);
}

// "names" holds the rows as added, "first" and "second" the order after one and two clicks on the
// header, and "mark" the column that carries the sort mark after the first click, -1 for none.
void GridViewTest::headerClickSorts_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("first");
    QTest::addColumn<QStringList>("second");
    QTest::addColumn<int>("mark");
    QTest::newRow("no rows") << true << QStringList{} << QStringList{} << QStringList{} << -1;
    // With fewer than two rows there is nothing to sort, so no mark is expected although sorting
    // is enabled.
    QTest::newRow("one row") << true << QStringList{ u"b"_s } << QStringList{ u"b"_s } << QStringList{ u"b"_s } << -1;
    QTest::newRow("two rows") << true << QStringList{ u"b"_s, u"a"_s } << QStringList{ u"a"_s, u"b"_s }
                              << QStringList{ u"b"_s, u"a"_s } << 0;
    // b, c, a is neither ascending nor descending, so both clicks have to change the order. With
    // two rows, the second click merely leads back to the start.
    QTest::newRow("three rows") << true << QStringList{ u"b"_s, u"c"_s, u"a"_s }
                                << QStringList{ u"a"_s, u"b"_s, u"c"_s } << QStringList{ u"c"_s, u"b"_s, u"a"_s } << 0;
    QTest::newRow("sorting off") << false << QStringList{ u"b"_s, u"a"_s } << QStringList{ u"b"_s, u"a"_s }
                                 << QStringList{ u"b"_s, u"a"_s } << -1;
}

// The grid asks its model to sort; the selection and the other cells of each row go with it.
void GridViewTest::headerClickSorts()
{
    QFETCH(bool, enabled);
    QFETCH(QStringList, names);
    QFETCH(QStringList, first);
    QFETCH(QStringList, second);
    QFETCH(int, mark);
    StandInModel model({ u"Task Name"_s, u"Number"_s, u"Code"_s });
    for (int i = 0; i < names.size(); ++i) {
        // The second column holds the place at which the row was added, so sorting by it brings
        // back the order of "names". These are texts and sort as numbers do only while they have
        // one digit. The third column repeats the name, which shows whether a row's cells stay
        // together.
        model.appendRow({ StandInModel::Text(names[i]), StandInModel::Text(QString::number(i)),
            StandInModel::Text(u"code of "_s + names[i]) });
    }
    Grid grid;
    grid.setModel(&model);
    grid.EnableHeaderSorting(enabled);
    // Searches anew on each call, because sorting moves the row. Without a "b" it gives -1, which
    // is also the grid's value for no selection, so the case without rows needs no branch.
    const auto rowOfB = [&] { return int(Column(model, 0).indexOf(u"b"_s)); };
    grid.SelectRowOrNone(rowOfB());
    QVERIFY(Show(grid));
    QHeaderView* header = grid.horizontalHeader();

    ClickHeader(grid, 0);
    QCOMPARE(Column(model, 0), first);
    QCOMPARE(header->sortIndicatorSection(), mark);
    QCOMPARE(grid.SelectedRow(), rowOfB());
    for (int row = 0; row < model.rowCount(); ++row)
        QCOMPARE(model.index(row, 2).data().toString(), u"code of "_s + model.index(row, 0).data().toString());

    ClickHeader(grid, 0);
    QCOMPARE(Column(model, 0), second);
    // The order says something only where a column carries the mark.
    if (mark >= 0)
        QCOMPARE(header->sortIndicatorOrder(), Qt::DescendingOrder);

    // Another column starts ascending again: the numbers give back the first order.
    ClickHeader(grid, 1);
    QCOMPARE(Column(model, 0), names);
    QCOMPARE(header->sortIndicatorSection(), mark < 0 ? -1 : 1);

    // A reset gives the rows anew, in an order the grid did not ask for, so the mark must not go
    // on claiming one.
    model.Reset();
    QCOMPARE(header->sortIndicatorSection(), -1);
}

// The order dialogs scroll to a moved row.
void GridViewTest::scrollToRowAndSelectRowOrNone()
{
    StandInModel model({ u"Name"_s });
    for (int i = 0; i < 300; ++i)
        model.appendRow(StandInModel::Text(QString::number(i + 1)));
    Grid grid;
    grid.setModel(&model);
    QVERIFY(Show(grid));

    grid.SelectRowOrNone(299);
    grid.ScrollToRow(299);

    // The whole cell has to lie inside the viewport; a row cut off at the lower edge would not
    // pass.
    QVERIFY(grid.viewport()->rect().contains(grid.visualRect(model.index(299, 0))));
    QCOMPARE(grid.SelectedRow(), 299);
    // The last row is 299, so 300 is one too far: it clears the selection and is not pulled back
    // to the last row.
    grid.SelectRowOrNone(300);
    QCOMPARE(grid.SelectedRow(), -1);
    // Selects a row first, so that the -1 after it has something to clear.
    grid.SelectRowOrNone(0);
    grid.SelectRowOrNone(-1);
    QCOMPARE(grid.SelectedRow(), -1);
}

void GridViewTest::selectionSurvivesClicksBesideTheRows_data()
{
    QTest::addColumn<bool>("belowTheRows");
    QTest::addColumn<int>("modifiers");
    QTest::newRow("a click below the last row") << true << int(Qt::NoModifier);
    // Qt's views by default take a selected row out of the selection on a Ctrl-click, which would
    // leave no row selected here.
    QTest::newRow("a Ctrl-click on the selected row") << false << int(Qt::ControlModifier);
}

// The panels' buttons act on the selected row: a grid with rows always has one selected.
void GridViewTest::selectionSurvivesClicksBesideTheRows()
{
    QFETCH(bool, belowTheRows);
    QFETCH(int, modifiers);
    ControlsGrid controls;
    Grid& grid = controls.grid;
    QVERIFY(Show(grid));
    grid.SelectRowOrNone(1);
    const QPoint at
        = belowTheRows ? QPoint(CellCentre(grid, 1, 2).x(), grid.viewport()->height() - 5) : CellCentre(grid, 1, 1);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, Qt::KeyboardModifiers(modifiers), at);
    QCOMPARE(grid.SelectedRow(), 1);
}

void GridViewTest::cutTextHasItsWholeTextAsTooltip()
{
    ControlsGrid controls;
    Grid& grid = controls.grid;
    const QString longName = u"A task whose name is far too long for its narrow column"_s;
    // The model deletes the item that was in this cell and owns the new one. Only row 0 gets the
    // long name; "Task 1" in row 1 fits its column.
    controls.model.setItem(0, 1, StandInModel::Text(longName));
    QVERIFY(Show(grid));
    for (int row : { 1, 0 }) { // the row that fits first: a shown tooltip takes a moment to go
        // Sent straight to the viewport, so the test does not have to wait for a resting mouse.
        // The event carries the same point twice, within the viewport and on the screen.
        QHelpEvent help(
            QEvent::ToolTip, CellCentre(grid, 1, row), grid.viewport()->mapToGlobal(CellCentre(grid, 1, row)));
        QApplication::sendEvent(grid.viewport(), &help);
        // No visible tooltip counts as an empty text, so one comparison covers both rows.
        QCOMPARE(QToolTip::isVisible() ? QToolTip::text() : QString(), row == 0 ? longName : QString());
        QToolTip::hideText();
    }
}

void GridViewTest::nameColumnKeepsTwelveCharacters()
{
    ControlsGrid controls;
    Grid& grid = controls.grid;
    QVERIFY(Show(grid, { 150, 200 }));
    // In a window of 150 pixels the 121 of the fixed columns leave at most 29 for the name, less
    // than twelve characters need. The minimum wins over the stretch, and the columns run past the
    // viewport.
    QVERIFY(grid.columnWidth(1) >= grid.fontMetrics().averageCharWidth() * 12);
    QVERIFY(grid.horizontalScrollBar()->isVisible());
    grid.resize(400, 200);
    // Lets the waiting events run, so that the widths are those of the larger window.
    QTest::qWait(0);
    QCOMPARE(grid.columnWidth(1), grid.viewport()->width() - 20 - 55 - 46);
}

QTEST_MAIN(GridViewTest)
#include "GridViewTest.moc"
