// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GridPixels.h"
#include "StandInModel.h"

#include "ui/grid/Grid.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QColor kSelection(244, 253, 187);

// A grid with a large bold font, so that glyph cores are whole pixels of the text colour.
bool Show(Grid& grid, QAbstractItemModel& model)
{
    grid.setModel(&model);
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(16);
    font.setBold(true);
    grid.setFont(font);
    grid.SetFixedRowHeight(24);
    grid.resize(420, 200);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

bool Focus(Grid& grid)
{
    grid.activateWindow();
    if (!QTest::qWaitForWindowActive(&grid))
        return false;
    grid.setFocus();
    return grid.hasFocus();
}

// A text cell's right end, past its short text.
QRect BlankEnd(const QRect& cell)
{
    return QRect(cell.right() - 10, cell.top() + 2, 8, cell.height() - 4);
}

const BarColors kRunning{ QColor(255, 255, 0), QColor(255, 255, 255), QColor(0, 0, 255), QColor(255, 0, 0) };

// One 200-pixel bar column with one bar.
struct OneBar {
    explicit OneBar(QStandardItem* bar) { model.appendRow(bar); }
    bool Show()
    {
        const bool shown = ::Show(grid, model);
        grid.setColumnWidth(0, 200);
        return shown;
    }

    StandInModel model{ { u"Total Duration"_s } };
    Grid grid;
};

} // namespace

class GridPaintTest : public QObject {
    Q_OBJECT

private slots:
    void barFillsItsShare_data();
    void barFillsItsShare();
    void barTextTakesEachPartsColour_data();
    void barTextTakesEachPartsColour();
    void selectedRow_data();
    void selectedRow();
    void focusFrame_data();
    void focusFrame();
    void pointSizeShrinksTheText();
    void userTextIsNotMarkup();
};

void GridPaintTest::barFillsItsShare_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QColor>("atQuarter");
    QTest::addColumn<QColor>("atThreeQuarters");
    const QColor bar(255, 255, 0);
    const QColor rest(255, 255, 255);
    QTest::newRow("empty") << 0 << rest << rest;
    QTest::newRow("half") << 50 << bar << rest;
    QTest::newRow("full") << 100 << bar << bar;
    QTest::newRow("above 100 is full") << 250 << bar << bar;
    QTest::newRow("below 0 is empty") << -5 << rest << rest;
}

void GridPaintTest::barFillsItsShare()
{
    QFETCH(int, value);
    QFETCH(QColor, atQuarter);
    QFETCH(QColor, atThreeQuarters);
    // Without bar colours of its own: the default ones.
    QStandardItem* bar = StandInModel::Bar(value, QString());
    bar->setData(QVariant(), GridRole::BarColors);
    OneBar oneBar(bar);
    QVERIFY(oneBar.Show());

    const QImage image = Snapshot(oneBar.grid);
    const QRect cell = CellRect(oneBar.grid, 0, 0);
    const int y = cell.center().y();
    QCOMPARE(image.pixelColor(cell.left() + cell.width() / 4, y), atQuarter);
    QCOMPARE(image.pixelColor(cell.left() + cell.width() * 3 / 4, y), atThreeQuarters);
}

void GridPaintTest::barTextTakesEachPartsColour_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("overBar");
    QTest::addColumn<bool>("overRest");
    QTest::newRow("words across both parts") << 50 << u"MMMMMMMMMM"_s << true << true;
    QTest::newRow("a time across both parts") << 50 << u"12:34:56"_s << true << true;
    QTest::newRow("a time over the bar alone") << 100 << u"12:34:56"_s << true << false;
    QTest::newRow("a time over the rest alone") << 8 << u"12:34:56"_s << false << true;
    QTest::newRow("words over the rest alone") << 8 << u"MMMM"_s << false << true;
}

// Text over the bar in one colour, over the rest in another, even where one glyph run crosses;
// a part the text does not reach shows none of it.
void GridPaintTest::barTextTakesEachPartsColour()
{
    QFETCH(int, value);
    QFETCH(QString, text);
    QFETCH(bool, overBar);
    QFETCH(bool, overRest);
    OneBar oneBar(StandInModel::Bar(value, text, kRunning));
    QVERIFY(oneBar.Show());
    const BarColors& running = kRunning;

    const QImage image = Snapshot(oneBar.grid);
    const QRect inner = CellRect(oneBar.grid, 0, 0).adjusted(1, 1, -1, -1);
    const int barWidth = (inner.width() * value + 50) / 100;
    // Clear of the parts' border, where anti-aliased edges of both colours meet.
    const QRect bar = QRect(inner.left(), inner.top(), barWidth, inner.height()).adjusted(1, 1, -2, -1);
    const QRect rest
        = QRect(inner.left() + barWidth, inner.top(), inner.width() - barWidth, inner.height()).adjusted(2, 1, -1, -1);
    if (!bar.isEmpty())
        QCOMPARE(StrongestInk(image, bar, running.bar), overBar ? running.textOverBar : running.bar);
    if (!rest.isEmpty())
        QCOMPARE(StrongestInk(image, rest, running.rest), overRest ? running.textOverRest : running.rest);
}

void GridPaintTest::selectedRow_data()
{
    QTest::addColumn<QColor>("selectedText");
    QTest::addColumn<QColor>("selectedInk");
    const QColor red(255, 0, 0);
    QTest::newRow("keeps the cell's colour") << QColor() << red;
    QTest::newRow("takes the selected-text colour") << QColor(255, 128, 64) << QColor(255, 128, 64);
}

void GridPaintTest::selectedRow()
{
    QFETCH(QColor, selectedText);
    QFETCH(QColor, selectedInk);
    StandInModel model({ u"Project Name"_s, u"Code"_s });
    for (int i = 0; i < 2; ++i)
        model.appendRow({ StandInModel::Text(u"WWW"_s, Qt::red), StandInModel::Text(u"7"_s) });
    Grid grid;
    grid.SetSelectedTextColor(selectedText);
    QVERIFY(Show(grid, model));
    grid.SetStretchColumn(0);
    grid.setColumnWidth(1, 60);
    grid.SelectRowOrNone(0);

    const QImage image = Snapshot(grid);
    const QRect selected = CellRect(grid, 0, 0);
    const QRect other = CellRect(grid, 0, 1);
    QCOMPARE(image.pixelColor(BlankEnd(selected).center()), kSelection);
    QCOMPARE(image.pixelColor(BlankEnd(CellRect(grid, 1, 0)).center()), kSelection);
    QCOMPARE(image.pixelColor(BlankEnd(other).center()), QColor(Qt::white));
    QCOMPARE(StrongestInk(image, selected.adjusted(2, 2, -2, -2), kSelection), selectedInk);
    QCOMPARE(StrongestInk(image, other, Qt::white), QColor(Qt::red));
}

void GridPaintTest::focusFrame_data()
{
    QTest::addColumn<bool>("focused");
    QTest::addColumn<int>("selected");
    QTest::addColumn<int>("framedRow");
    QTest::addColumn<bool>("areaFramed");
    QTest::newRow("the selected row") << true << 2 << 2 << false;
    QTest::newRow("the first row") << true << 0 << 0 << false;
    QTest::newRow("the area without a selected row") << true << -1 << -1 << true;
    QTest::newRow("none without the focus") << false << 2 << -1 << false;
}

// While the grid has the focus, a dotted frame shows what the keys act on: the selected row, or
// with none selected the whole area.
void GridPaintTest::focusFrame()
{
    QFETCH(bool, focused);
    QFETCH(int, selected);
    QFETCH(int, framedRow);
    QFETCH(bool, areaFramed);
    StandInModel model({ u"Name"_s, u"Code"_s });
    for (int i = 0; i < 4; ++i)
        model.appendRow({ StandInModel::Text({}), StandInModel::Text({}) });
    Grid grid;
    QVERIFY(Show(grid, model));
    grid.SetStretchColumn(0);
    grid.setColumnWidth(1, 60);
    grid.SelectRowOrNone(selected);
    if (focused)
        QVERIFY(Focus(grid));
    else
        grid.clearFocus(); // a window shown alone gives its only control the focus
    QCOMPARE(grid.hasFocus(), focused);

    const QImage image = Snapshot(grid);
    // A row's frame has its bottom line just above the row's grid line; the area's frame has its
    // left line one pixel in, also below the rows.
    for (int row = 0; row < model.rowCount(); ++row) {
        const QRect cell = CellRect(grid, 0, row);
        const QColor background = image.pixelColor(cell.center());
        const QRect bottomLine(cell.left() + 5, grid.rowViewportPosition(row) + grid.rowHeight(row) - 2, 100, 1);
        QCOMPARE(InkBounds(image, bottomLine, background).width() > 50, row == framedRow);
    }
    const int rowsEnd = CellRect(grid, 0, model.rowCount() - 1).bottom() + 1;
    const QRect leftLineBelowTheRows(1, rowsEnd + 3, 1, grid.viewport()->height() - rowsEnd - 6);
    QVERIFY(leftLineBelowTheRows.height() > 20);
    QCOMPARE(InkBounds(image, leftLineBelowTheRows, Qt::white).height() > 10, areaFramed);
}

// The history draws its Start and End cells in 7 points.
void GridPaintTest::pointSizeShrinksTheText()
{
    StandInModel model({ u"Duration"_s, u"Start"_s });
    QStandardItem* small = StandInModel::Text(u"8888"_s);
    small->setData(7.0, GridRole::PointSize);
    model.appendRow({ StandInModel::Text(u"8888"_s), small });
    Grid grid;
    QVERIFY(Show(grid, model));
    grid.setColumnWidth(0, 150);
    grid.setColumnWidth(1, 150);
    grid.clearFocus(); // the focus frame would be measured with the text

    const QImage image = Snapshot(grid);
    const QRect normalInk = InkBounds(image, CellRect(grid, 0, 0), Qt::white);
    const QRect smallInk = InkBounds(image, CellRect(grid, 1, 0), Qt::white);
    QVERIFY2(
        smallInk.height() < normalInk.height() && smallInk.width() < normalInk.width(), "7-point text is not smaller");
}

// A name with tags and "&" shows every character: the tags take room and "&" is no shortcut mark.
void GridPaintTest::userTextIsNotMarkup()
{
    const QString name = u"<b>Fix</b> & ship"_s;
    StandInModel model({ u"Name"_s, u"Caption"_s });
    const int literal = 0;
    const int rendered = 1;
    model.appendRow({ StandInModel::Text(name), StandInModel::Button(u"R&D"_s, QSize(100, 22)) });
    model.appendRow({ StandInModel::Text(u"Fix & ship"_s), StandInModel::Button(u"RD"_s, QSize(100, 22)) });
    Grid grid;
    QVERIFY(Show(grid, model));
    grid.setColumnWidth(0, 250);
    grid.setColumnWidth(1, 150);

    const QImage image = Snapshot(grid);
    const QFontMetrics metrics(grid.font());
    const auto inkWidth
        = [&](int col, int row) { return InkBounds(image, CellRect(grid, col, row), Qt::white).width(); };
    QVERIFY(inkWidth(0, literal) - inkWidth(0, rendered) > metrics.horizontalAdvance(u"<b></b>"_s) / 2);
    // Inside the 100-pixel buttons, clear of their frames.
    const auto captionArea = [&](int row) {
        QRect inside(0, 0, 80, 14);
        inside.moveCenter(CellRect(grid, 1, row).center());
        return inside;
    };
    const QColor face = image.pixelColor(captionArea(literal).topLeft());
    const int captionGrowth
        = InkBounds(image, captionArea(literal), face).width() - InkBounds(image, captionArea(rendered), face).width();
    QVERIFY(captionGrowth > metrics.horizontalAdvance(u'&') / 2);
}

QTEST_MAIN(GridPaintTest)
#include "GridPaintTest.moc"
