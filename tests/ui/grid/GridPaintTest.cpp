#include "GridPixels.h"

#include "ui/grid/Grid.h"

#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QColor kSelection(244, 253, 187);

// A grid with a large bold font, so that glyph cores are whole pixels of the text colour.
bool Show(Grid& grid)
{
    QFont font(u"DejaVu Sans"_s);
    font.setPixelSize(16);
    font.setBold(true);
    grid.setFont(font);
    grid.SetRowHeight(24);
    grid.resize(420, 200);
    grid.show();
    return QTest::qWaitForWindowExposed(&grid);
}

// A text cell's right end, past its short text.
QRect BlankEnd(const QRect& cell)
{
    return QRect(cell.right() - 10, cell.top() + 2, 8, cell.height() - 4);
}

} // namespace

class GridPaintTest : public QObject {
    Q_OBJECT

private slots:
    void barFillsItsShare_data();
    void barFillsItsShare();
    void barTextTakesEachPartsColour();
    void selectedRow_data();
    void selectedRow();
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
    Grid grid;
    grid.SetHeaders({ u"Total Duration"_s });
    grid.SetColumnWidth(0, 200);
    grid.SetBar(0, grid.AppendRow(), value, QString());
    QVERIFY(Show(grid));

    const QImage image = Snapshot(grid);
    const QRect cell = CellRect(grid, 0, 1);
    const int y = cell.center().y();
    QCOMPARE(image.pixelColor(cell.left() + cell.width() / 4, y), atQuarter);
    QCOMPARE(image.pixelColor(cell.left() + cell.width() * 3 / 4, y), atThreeQuarters);
}

// Text over the bar in one colour, over the rest in another, even where one glyph run crosses.
void GridPaintTest::barTextTakesEachPartsColour()
{
    Grid grid;
    grid.SetHeaders({ u"Total Duration"_s });
    grid.SetColumnWidth(0, 200);
    const BarColors running{ QColor(255, 255, 0), QColor(255, 255, 255), QColor(0, 0, 255), QColor(255, 0, 0) };
    grid.SetBar(0, grid.AppendRow(), 50, u"MMMMMMMMMM"_s, running);
    QVERIFY(Show(grid));

    const QImage image = Snapshot(grid);
    const QRect cell = CellRect(grid, 0, 1);
    const QRect inner = cell.adjusted(2, 2, -2, -2);
    const QRect barHalf(inner.left(), inner.top(), inner.width() / 2 - 2, inner.height());
    const QRect restHalf(inner.center().x() + 3, inner.top(), inner.width() / 2 - 3, inner.height());
    QCOMPARE(StrongestInk(image, barHalf, running.bar), running.textOverBar);
    QCOMPARE(StrongestInk(image, restHalf, running.rest), running.textOverRest);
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
    Grid grid;
    grid.SetHeaders({ u"Project Name"_s, u"Code"_s });
    grid.SetStretchColumn(0);
    grid.SetColumnWidth(1, 60);
    grid.SetSelectedTextColor(selectedText);
    for (int i = 0; i < 2; ++i) {
        const int row = grid.AppendRow();
        grid.SetCell(0, row, u"WWW"_s);
        grid.SetCell(1, row, u"7"_s);
        grid.SetFontColor(0, row, Qt::red);
    }
    grid.SelectRow(1);
    QVERIFY(Show(grid));

    const QImage image = Snapshot(grid);
    const QRect selected = CellRect(grid, 0, 1);
    const QRect other = CellRect(grid, 0, 2);
    QCOMPARE(image.pixelColor(BlankEnd(selected).center()), kSelection);
    QCOMPARE(image.pixelColor(BlankEnd(CellRect(grid, 1, 1)).center()), kSelection);
    QCOMPARE(image.pixelColor(BlankEnd(other).center()), QColor(Qt::white));
    // Inside the focus frame that surrounds the selected row of the focused grid.
    QCOMPARE(StrongestInk(image, selected.adjusted(2, 2, -2, -2), kSelection), selectedInk);
    QCOMPARE(StrongestInk(image, other, Qt::white), QColor(Qt::red));
}

// The history draws its Start and End cells in 7 points.
void GridPaintTest::pointSizeShrinksTheText()
{
    Grid grid;
    grid.SetHeaders({ u"Duration"_s, u"Start"_s });
    grid.SetColumnWidth(0, 150);
    grid.SetColumnWidth(1, 150);
    const int row = grid.AppendRow();
    grid.SetCell(0, row, u"8888"_s);
    grid.SetCell(1, row, u"8888"_s);
    grid.SetFontPointSize(1, row, 7);
    QVERIFY(Show(grid));

    const QImage image = Snapshot(grid);
    const QRect normal = InkBounds(image, CellRect(grid, 0, row), Qt::white);
    const QRect small = InkBounds(image, CellRect(grid, 1, row), Qt::white);
    QVERIFY2(small.height() < normal.height() && small.width() < normal.width(), "7-point text is not smaller");
}

// A name with tags and "&" shows every character: the tags take room and "&" is no shortcut mark.
void GridPaintTest::userTextIsNotMarkup()
{
    const QString name = u"<b>Fix</b> & ship"_s;
    Grid grid;
    grid.SetHeaders({ u"Name"_s, u"Caption"_s });
    grid.SetColumnWidth(0, 250);
    grid.SetColumnWidth(1, 150);
    const int literal = grid.AppendRow();
    const int rendered = grid.AppendRow();
    grid.SetCell(0, literal, name);
    grid.SetCell(0, rendered, u"Fix & ship"_s);
    grid.SetButton(1, literal, u"R&D"_s, QSize(100, 22));
    grid.SetButton(1, rendered, u"RD"_s, QSize(100, 22));
    QVERIFY(Show(grid));

    const QImage image = Snapshot(grid);
    const QFontMetrics metrics(grid.font());
    const auto inkWidth
        = [&](int col, int row) { return InkBounds(image, CellRect(grid, col, row), Qt::white).width(); };
    QCOMPARE(grid.Cell(0, literal), name);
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
