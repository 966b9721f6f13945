// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "GridPixels.h"

#include "ui/grid/Grid.h"

#include <QPaintEvent>
#include <QScreen>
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

const BarColors kRunning{ QColor(255, 255, 0), QColor(255, 255, 255), QColor(0, 0, 255), QColor(255, 0, 0) };

void OneBarColumn(Grid& grid)
{
    grid.SetHeaders({ u"Total Duration"_s });
    grid.SetColumnWidth(0, 200);
}

// Collects the regions a widget is asked to paint.
struct PaintSpy : QObject {
    PaintSpy(QWidget* widget, QRegion& region)
        : painted(region)
    {
        widget->installEventFilter(this);
    }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            painted += static_cast<QPaintEvent*>(event)->region();
        return false;
    }
    QRegion& painted;
};

} // namespace

class GridPaintTest : public QObject {
    Q_OBJECT

private slots:
    void barFillsItsShare_data();
    void barFillsItsShare();
    void barTextTakesEachPartsColour_data();
    void barTextTakesEachPartsColour();
    void runningBarRepaintsOnlyWhatChanged_data();
    void runningBarRepaintsOnlyWhatChanged();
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
    Grid grid;
    OneBarColumn(grid);
    grid.SetBar(0, grid.AppendRow(), value, text, kRunning);
    QVERIFY(Show(grid));
    const BarColors& running = kRunning;

    const QImage image = Snapshot(grid);
    const QRect inner = CellRect(grid, 0, 1).adjusted(1, 1, -1, -1);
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

void GridPaintTest::runningBarRepaintsOnlyWhatChanged_data()
{
    QTest::addColumn<int>("valueAfter");
    QTest::addColumn<QString>("after");
    QTest::addColumn<int>("percent"); // of the cell's width at most repainted; 100: all of it
    QTest::addColumn<bool>("focused"); // the row selected in the focused grid, inside its dotted frame
    QTest::newRow("the last digit") << 50 << u"00:00:09"_s << 25 << false;
    QTest::newRow("the last digit in the focus frame") << 50 << u"00:00:09"_s << 25 << true;
    QTest::newRow("a minute's carry") << 50 << u"00:01:00"_s << 60 << false;
    QTest::newRow("a longer bar and the last digit") << 51 << u"00:00:09"_s << 25 << false;
    QTest::newRow("a longer bar, the same time") << 60 << u"00:00:59"_s << 15 << false;
    QTest::newRow("a shorter bar across the time") << 40 << u"00:00:58"_s << 75 << false;
    QTest::newRow("a longer time") << 50 << u"100:00:00"_s << 100 << false;
}

// The running bar's new second repaints only its changed characters and the stretch its end moved
// over; what the screen then shows is the cell painted whole.
void GridPaintTest::runningBarRepaintsOnlyWhatChanged()
{
    QFETCH(int, valueAfter);
    QFETCH(QString, after);
    QFETCH(int, percent);
    QFETCH(bool, focused);
    Grid grid;
    OneBarColumn(grid);
    const int row = grid.AppendRow();
    grid.SetBar(0, row, 50, u"00:00:59"_s, kRunning);
    QVERIFY(Show(grid));
    if (focused) {
        grid.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&grid));
        grid.setFocus();
        grid.SelectRow(row);
        QVERIFY(grid.hasFocus());
    }
    QCoreApplication::processEvents();
    QRegion painted;
    PaintSpy spy(grid.viewport(), painted);
    grid.SetBar(0, row, valueAfter, after, kRunning);
    QCoreApplication::processEvents();
    const QRect cell = CellRect(grid, 0, 1);
    QVERIFY(!painted.isEmpty());
    if (percent == 100)
        QVERIFY(painted.contains(cell.adjusted(1, 1, -1, -1)));
    else
        QVERIFY2(painted.boundingRect().width() * 100 <= cell.width() * percent,
            qPrintable(u"%1 px repainted"_s.arg(painted.boundingRect().width())));
    const QPoint at = grid.viewport()->mapTo(&grid, QPoint());
    const QImage shown
        = grid.screen()
              ->grabWindow(grid.winId(), at.x(), at.y(), grid.viewport()->width(), grid.viewport()->height())
              .toImage();
    QCOMPARE(shown.convertToFormat(QImage::Format_RGB32), Snapshot(grid).convertToFormat(QImage::Format_RGB32));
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
