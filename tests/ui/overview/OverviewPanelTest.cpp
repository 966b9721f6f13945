// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "OverviewFixture.h"

#include "core/tracking/Durations.h"
#include "support/StoreTestKit.h"
#include "ui/overview/ChartAxes.h"
#include "ui/overview/ChartStyle.h"
#include "ui/overview/DayChart.h"
#include "ui/overview/PieChart.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QTest>

// Drives the overview panel through its buttons over small made-up stores and checks what the
// charts and the task list then hold. A panel test builds an OverviewPanel at a fixed time, fills
// its store and presses btSearch, which fills the pie and the list. The per-day chart follows
// through ShowTaskHistory, a click on a slice or btSearchTaskName, so those come after a Search.
// The zoom rule is checked both as plain arithmetic on an AxisRange and through the panel's
// buttons. The declaration here lets an AxisRange be a column of a test table.
Q_DECLARE_METATYPE(AxisRange)

using namespace Qt::StringLiterals;

namespace {

// In milliseconds, the unit in which the duration axis keeps its range.
constexpr qint64 kHour = 3'600'000;

// Thursday 17 December 2026, noon.
const QDateTime kNow = At(2026, 12, 17, 12);

// Tasks A (1), B (2), C (3) of one project; C has time on three days of the week of 14 December.
void ThreeTasks(TVelorinDataBase& store)
{
    // The project goes in first, as the tasks name it by its code, 1. The tasks get codes 1 to 3
    // in the order of insertion, and the log lines below rely on that.
    store.InsertCategory(u"P"_s, u"clBlack"_s);
    for (const QString& name : { u"A"_s, u"B"_s, u"C"_s })
        store.InsertTaskList(name, 1);
    // The sums are A 3 h, B 2 h and C 20 + 25 + 15 min = 1 h, so A has 50 % of the 6 hours. Order
    // by code and order by falling total agree, which puts C at position 2 in both the pie and the
    // list.
    store.InsertTaskLog(1, 1, At(2026, 12, 14, 9), At(2026, 12, 14, 12));
    store.InsertTaskLog(2, 1, At(2026, 12, 15, 9), At(2026, 12, 15, 11));
    store.InsertTaskLog(3, 1, At(2026, 12, 14, 13), At(2026, 12, 14, 13, 20));
    store.InsertTaskLog(3, 1, At(2026, 12, 16, 13), At(2026, 12, 16, 13, 25));
    store.InsertTaskLog(3, 1, At(2026, 12, 17, 8), At(2026, 12, 17, 8, 15));
}

// The labels in the order of the points, so that one list comparison checks their number, order
// and text.
QStringList DayMarks(DayChart& chart)
{
    QStringList marks;
    for (int i = 0; i < chart.PointCount(); ++i)
        marks << chart.PointMark(i);
    return marks;
}

} // namespace

// A slot that needs a panel builds its own, so no entries pass from one test to the next. The
// application's font is shared by the whole process; the test that changes it has to put it back.
class OverviewPanelTest : public QObject {
    Q_OBJECT

private slots:
    // Each row gives a moment and the Monday its week starts on. The last date needs no column, as
    // it is the day of that moment.
    void defaultSpanIsThisWeek_data()
    {
        QTest::addColumn<QDateTime>("now");
        QTest::addColumn<QDate>("first");
        QTest::newRow("Monday: both dates are today") << At(2026, 12, 14, 8) << QDate(2026, 12, 14);
        QTest::newRow("Sunday ends the week") << At(2026, 12, 20, 23, 59) << QDate(2026, 12, 14);
        // The week of Friday 1 January 2027 starts on Monday 28 December 2026, so the first date
        // must fall in the old year.
        QTest::newRow("new year's day, a Friday") << At(2027, 1, 1, 10) << QDate(2026, 12, 28);
        QTest::newRow("last day of the year") << At(2026, 12, 31) << QDate(2026, 12, 28);
    }

    // The span ends today, not on the week's Sunday: on Thursday 31 December it runs from the 28th
    // to the 31st.
    void defaultSpanIsThisWeek()
    {
        QFETCH(QDateTime, now);
        QFETCH(QDate, first);
        OverviewPanel w(now);
        QCOMPARE(w.Panel().dpDate1->date(), first);
        QCOMPARE(w.Panel().dpDate2->date(), now.date());
        QCOMPARE(w.Panel().chartTaskList->SliceCount(), 0); // nothing is charted before Search
    }

    // Entries at both edges of the span count, the last day up to its final second, and the day
    // before does not. The name with an ampersand must come out unchanged in the mark and in the
    // list.
    void spanBoundsLabelsAndPercents()
    {
        OverviewPanel w(kNow);
        TVelorinDataBase& store = w.Store();
        store.InsertCategory(u"P"_s, u"clBlack"_s);
        for (const QString& name : { u"Mail & news"_s, u"B"_s, u"Before"_s })
            store.InsertTaskList(name, 1);
        store.InsertTaskLog(1, 1, At(2026, 12, 14), At(2026, 12, 14, 3)); // the first moment
        store.InsertTaskLog(2, 1, At(2026, 12, 20, 23, 59, 59), At(2026, 12, 20, 23, 59, 59, 999)); // the last second
        // With the 999 ms above, B has 3,600,999 ms. The mark shows whole seconds, 01:00:00, and
        // its share of 14,400,999 ms rounds to 25 %.
        store.InsertTaskLog(2, 1, At(2026, 12, 15, 9), At(2026, 12, 15, 10));
        store.InsertTaskLog(3, 1, At(2026, 12, 13, 20), At(2026, 12, 13, 23)); // the day before

        w.SetSpan(QDate(2026, 12, 14), QDate(2026, 12, 20));
        w.Click("btSearch");
        QCOMPARE(w.PieMarks(), QStringList({ u"Mail & news[03:00:00] 75 %"_s, u"B[01:00:00] 25 %"_s }));
        QCOMPARE(w.TaskList(), QStringList({ u"Mail & news 1"_s, u"B 2"_s }));
        // A Search leaves the first task selected, which the task Search then uses.
        QCOMPARE(w.Panel().cbTaskName->currentIndex(), 0);
    }

    // Totals are 64-bit: 27 entries of 23 hours pass the 2,147,483,647 ms a 32-bit read would
    // wrap at; the labels keep every hour, never what is left past whole days.
    void longTotals()
    {
        OverviewPanel w(kNow);
        TVelorinDataBase& store = w.Store();
        store.InsertCategory(u"P"_s, u"clBlack"_s);
        store.InsertTaskList(u"Long"_s, 1);
        store.InsertTaskList(u"Short"_s, 1);
        // 27 x 23 h = 621 h = 2,235,600,000 ms. With whole days taken off, the mark would read
        // 21:00:00 instead of 621:00:00.
        for (int day = 1; day <= 27; ++day)
            store.InsertTaskLog(1, 1, At(2026, 11, day), At(2026, 11, day, 23));
        store.InsertTaskLog(2, 1, At(2026, 11, 28, 8), At(2026, 11, 28, 21, 15)); // 26 h 30 min in two
        store.InsertTaskLog(2, 1, At(2026, 11, 29, 8), At(2026, 11, 29, 21, 15));
        w.SetSpan(QDate(2026, 11, 1), QDate(2026, 11, 30));
        w.Click("btSearch");
        // The whole is 647.5 h: 621 of it is 95.9 %, shown as 96, and 26.5 is 4.1 %, shown as 4.
        QCOMPARE(w.PieMarks(), QStringList({ u"Long[621:00:00] 96 %"_s, u"Short[26:30:00] 4 %"_s }));
    }

    void emptyAndReversedSpans_data()
    {
        QTest::addColumn<QDate>("first");
        QTest::addColumn<QDate>("last");
        QTest::newRow("a span without entries") << QDate(2026, 12, 1) << QDate(2026, 12, 7);
        // Put the right way round, these dates would hold all the entries of ThreeTasks. The empty
        // result expected here shows that the panel does not swap them.
        QTest::newRow("first date after the last") << QDate(2026, 12, 20) << QDate(2026, 12, 14);
    }

    // Charts both sides first and then searches a span that yields nothing. The zeros at the end
    // thus prove that old contents were cleared, not that there never were any.
    void emptyAndReversedSpans()
    {
        QFETCH(QDate, first);
        QFETCH(QDate, last);
        OverviewPanel w(kNow);
        ThreeTasks(w.Store());
        w.Click("btSearch");
        // The argument is a position in the task list, not a task code: 2 stands for C, whose code
        // is 3.
        w.Panel().ShowTaskHistory(2);
        QCOMPARE(w.Panel().chartTaskLog->PointCount(), 3);

        w.SetSpan(first, last);
        w.Click("btSearch");
        QCOMPARE(w.Panel().chartTaskList->SliceCount(), 0);
        QCOMPARE(w.TaskList(), QStringList());
        QCOMPARE(w.Panel().chartTaskLog->PointCount(), 0);
        // Without a task the title loses the bracketed name as well.
        QCOMPARE(w.Panel().chartTaskLog->Title(), u"Task History"_s);
    }

    void sliceClickChartsItsTask_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }

    // A click on a slice selects its task in the list and charts its days, with either mouse
    // button.
    void sliceClickChartsItsTask()
    {
        QFETCH(Qt::MouseButton, button);
        OverviewPanel w(kNow);
        ThreeTasks(w.Store());
        // The default span is enough here: at kNow it runs from Monday the 14th to Thursday the
        // 17th, which covers all the entries.
        w.Click("btSearch");
        QCOMPARE(w.TaskList(), QStringList({ u"A 1"_s, u"B 2"_s, u"C 3"_s }));

        PieChart& pie = *w.Panel().chartTaskList;
        const QPointF third = pie.PointInSlice(2);
        QVERIFY(!third.isNull());
        // Checks the point itself before the click, so that a wrong slice below is the fault of
        // the click handling and not of the point chosen.
        QCOMPARE(pie.SliceAt(third), 2);
        QTest::mouseClick(&pie, button, {}, third.toPoint());
        QCOMPARE(w.Panel().cbTaskName->currentIndex(), 2);
        DayChart& days = *w.Panel().chartTaskLog;
        QCOMPARE(days.Title(), u"Task History [C]"_s);
        // One point for each day with time, in date order: the 14th, 16th and 17th. The 15th has
        // no entry of C and gets no point.
        QCOMPARE(DayMarks(days), QStringList({ u"00:20:00"_s, u"00:25:00"_s, u"00:15:00"_s }));

        // A new Search leaves the chosen task's days until a slice or the task Search picks again.
        w.Store().InsertTaskLog(3, 1, At(2026, 12, 15, 8), At(2026, 12, 15, 9));
        w.Click("btSearch");
        QCOMPARE(days.Title(), u"Task History [C]"_s);
        // The hour just stored on the 15th would make a fourth point, so three points show that
        // the days were not read again.
        QCOMPARE(days.PointCount(), 3);
        w.Click("btSearchTaskName"); // the list's first item is selected after a Search
        QCOMPARE(days.Title(), u"Task History [A]"_s);
        QCOMPARE(DayMarks(days), QStringList({ u"03:00:00"_s }));
    }

    void zoomSteps_data()
    {
        QTest::addColumn<AxisRange>("range");
        QTest::addColumn<int>("percent");
        QTest::addColumn<AxisRange>("zoomed");
        QTest::newRow("+ narrows 15 % of the span at each end") << AxisRange{ 0, 100 } << 115 << AxisRange{ 15, 85 };
        QTest::newRow("- widens as much") << AxisRange{ 0, 100 } << 85 << AxisRange{ -15, 115 };
        // The span is 20, and 15 % of it is 3, so 10 to 30 becomes 13 to 27. The step depends on
        // the width of the range, not on its position.
        QTest::newRow("works on any range") << AxisRange{ 10, 30 } << 115 << AxisRange{ 13, 27 };
    }

    void zoomSteps()
    {
        QFETCH(AxisRange, range);
        QFETCH(int, percent);
        QFETCH(AxisRange, zoomed);
        const AxisRange result = Zoomed(range, percent);
        // qFuzzyCompare is relative and gets too strict close to zero. Adding 1000 to both lower
        // ends keeps them well away from it; the upper ends are large enough as they are.
        QVERIFY(qFuzzyCompare(result.min + 1000, zoomed.min + 1000) && qFuzzyCompare(result.max, zoomed.max));
    }

    // Each press works on the range the last one left, so as many steps out as in do not lead back
    // to the start.
    void dayChartZoomWorksOnTheCurrentRange()
    {
        OverviewPanel w(kNow);
        ThreeTasks(w.Store());
        w.Click("btSearch");
        w.Panel().ShowTaskHistory(2);
        DayChart& days = *w.Panel().chartTaskLog;
        const AxisRange before = days.DayRange();
        w.Click("btZoomIn2");
        QVERIFY(qFuzzyCompare(days.DayRange().Span(), before.Span() * 0.7));
        w.Click("btZoomIn2");
        w.Click("btZoomOut2");
        // Two steps in and two out leave 0.49 x 1.69 = 0.8281 of the first span. Steps reckoned
        // from the first range would not multiply like this.
        w.Click("btZoomOut2");
        QVERIFY(days.DayRange().Span() < before.Span()); // 0.7 x 0.7 x 1.3 x 1.3 of it
        QVERIFY(qAbs(days.DayRange().Span() / before.Span() - 0.49 * 1.69) < 1e-6); // Julian days keep ~1e-10
    }

    // Past 100 % the pie runs beyond its area: its marks stay inside it, none under the legend.
    // A name with a line break, which only data made elsewhere holds, is drawn on one line.
    void pieMarksStayInsideAndOnOneLine()
    {
        OverviewPanel w(kNow);
        ThreeTasks(w.Store());
        // Written straight into the table before the Search that reads it. The pair char(13, 10)
        // must become one space, not two, and the lone char(10) one as well.
        QVERIFY(ExecSql(w.Store(),
            u"UPDATE \"TaskList.DAT\" SET TaskName = 'Two' || char(13, 10) || 'lines' "
            u"|| char(10) || 'here' WHERE Code = 1"_s));
        w.Click("btSearch");
        QCOMPARE(w.PieMarks().first(), u"Two lines here[03:00:00] 50 %"_s);
        QCOMPARE(w.TaskList().first(), u"Two lines here 1"_s);
        PieChart& pie = *w.Panel().chartTaskList;
        for (int zoom : { 100, 150, 200, 300 }) {
            pie.SetZoom(zoom);
            const QVector<QRectF> boxes = pie.MarkBoxes();
            // Still three marks at each zoom: none may be dropped to make the others fit.
            QCOMPARE(boxes.size(), 3);
            for (const QRectF& box : boxes)
                QVERIFY2(pie.PieArea().contains(box), qPrintable(u"zoom %1"_s.arg(zoom)));
        }
    }

    void dayChartAxisTitles_data()
    {
        QTest::addColumn<QString>("languageCode");
        QTest::addColumn<QString>("dates");
        QTest::addColumn<QString>("durations");
        QTest::newRow("no language file") << QString() << u"Date"_s << u"Duration"_s;
        QTest::newRow("English") << u"ENU"_s << u"Date"_s << u"Duration"_s;
        QTest::newRow("Korean") << u"KOR"_s << u"날짜"_s << u"소요 시간"_s;
    }

    // The titles are there as soon as the panel is built, without a Search. With no language file
    // the English words serve.
    void dayChartAxisTitles()
    {
        QFETCH(QString, languageCode);
        QFETCH(QString, dates);
        QFETCH(QString, durations);
        OverviewPanel w(kNow, languageCode);
        QCOMPARE(w.Panel().chartTaskLog->DateAxisTitle(), dates);
        QCOMPARE(w.Panel().chartTaskLog->DurationAxisTitle(), durations);
    }

    // The title box grows with the system font; the plot and the top label of its left axis
    // (centred on the plot's top) stay below it. The left axis is as wide as its widest label.
    void dayChartTitleLeavesTheAxisFree_data()
    {
        QTest::addColumn<int>("fontPixels");
        QTest::newRow("the designed 12-pixel font") << 12;
        QTest::newRow("a 16-point font") << 21;
    }

    // Everything that depends on the font is measured while the test's font is set; the checks
    // come after it is put back.
    void dayChartTitleLeavesTheAxisFree()
    {
        QFETCH(int, fontPixels);
        const QFont systemFont = QGuiApplication::font();
        QFont font = systemFont;
        font.setPixelSize(fontPixels);
        // Set before the panel is built, so that the panel is laid out with this font from the
        // start.
        QGuiApplication::setFont(font);
        OverviewPanel w(kNow);
        ThreeTasks(w.Store());
        w.Click("btSearch");
        w.Panel().ShowTaskHistory(2);
        DayChart& chart = *w.Panel().chartTaskLog;
        const QRectF title = ChartStyle::TitleBox(chart.rect(), chart.Title());
        const QRectF plot = chart.PlotArea();
        const QFontMetricsF metrics(ChartStyle::TextFont(11));
        // By the rule of Zoomed, a press at 85 makes a range 1.3 times as wide, so 24 presses make
        // it some 540 times as wide. That brings up labels with three digits of hours.
        for (int press = 0; press < 24; ++press) // out to a range of more than 100 hours
            chart.Zoom(85);
        // The plot area is asked for again, as the one kept above is from before the zoom and the
        // left axis has to widen with its labels.
        const QVector<QRectF> labels = chart.DurationLabelBoxes(chart.PlotArea());
        // Put back before the first check: a failing QVERIFY returns at once and would leave the
        // large font to the tests that follow.
        QGuiApplication::setFont(systemFont);

        QVERIFY(plot.top() - metrics.height() / 2 >= title.bottom());
        QVERIFY(chart.DurationRange().max > 100 * kHour);
        QVERIFY(!labels.isEmpty());
        for (const QRectF& label : labels)
            QVERIFY(label.left() >= 0);
        // The text of the range's upper end stands for the widest label, and the label boxes must
        // be at least as wide as it.
        QVERIFY(metrics.horizontalAdvance(DurationText(qint64(chart.DurationRange().max))) <= labels.first().width());
    }

    // A press changes the pie's zoom by 5 percentage points, with no stop at zero or above 100.
    void pieZoomHasNoBound()
    {
        OverviewPanel w(kNow);
        ThreeTasks(w.Store());
        w.Click("btSearch");
        PieChart& pie = *w.Panel().chartTaskList;
        // 20 presses of 5 take the starting 100 down to 0.
        for (int press = 0; press < 20; ++press)
            w.Click("btZoomOut1");
        QCOMPARE(pie.Zoom(), 0);
        QVERIFY(pie.PointInSlice(0).isNull()); // no pie is drawn at zero
        w.Click("btZoomOut1");
        QCOMPARE(pie.Zoom(), -5);
        w.Click("btZoomIn1");
        w.Click("btZoomIn1");
        QCOMPARE(pie.Zoom(), 5);
        // Back at 5 % there is a pie again, and its slices can be hit even at that size.
        QCOMPARE(pie.SliceAt(pie.PointInSlice(0)), 0);
        // 5 + 60 x 5 = 305.
        for (int press = 0; press < 60; ++press)
            w.Click("btZoomIn1");
        QCOMPARE(pie.Zoom(), 305);
    }
};

QTEST_MAIN(OverviewPanelTest)
#include "OverviewPanelTest.moc"
