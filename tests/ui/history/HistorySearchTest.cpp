// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The history's search in the running main window: typing finds entries of all days, Esc brings
// the day back, and a chosen result asks for its day and entry.
#include "support/TimingWindow.h"

#include "support/GridReading.h"
#include "ui/grid/Grid.h"
#include "ui/history/HistorySearch.h"
#include "ui/history/uTaskLog.h"
#include "ui/models/SearchResultsModel.h"
#include "ui/models/TaskLogModel.h"
#include "ui/widgets/GivingRow.h"

#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

const QDateTime kNoon = At(2026, 12, 17, 12, 0, 0);

// "Write" on 1 December for 20 hours and on 10 December for 10 hours; "Read" and "Ship" today.
void EntriesOfManyDays(TVelorinDataBase& db)
{
    TimingWindow::TwoProjects(db);
    db.InsertTaskLog(1, 1, At(2026, 12, 1, 2, 0, 0), At(2026, 12, 1, 22, 0, 0));
    db.InsertTaskLog(1, 1, At(2026, 12, 10, 8, 0, 0), At(2026, 12, 10, 18, 0, 0));
    db.InsertTaskLog(2, 1, At(2026, 12, 17, 8, 0, 0), At(2026, 12, 17, 9, 0, 0));
    db.InsertTaskLog(3, 2, At(2026, 12, 17, 9, 0, 0), At(2026, 12, 17, 10, 0, 0));
}

HistorySearch& SearchOf(TimingWindow& w)
{
    return *w.TaskLog().searchEntries;
}

// Types the text as the user does and waits for the answer.
void Type(TimingWindow& w, const QString& text)
{
    HistorySearch& search = SearchOf(w);
    QTest::keyClick(&w.Main(), Qt::Key_F, Qt::ControlModifier);
    QTRY_VERIFY(search.edSearch->hasFocus());
    QTest::keyClicks(search.edSearch, text);
    QTRY_VERIFY(!search.lblSearchSummary->text().isEmpty());
}

} // namespace

class HistorySearchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path())); }

    void resultsReplaceTheDayNewestFirst()
    {
        TimingWindow w(kNoon, EntriesOfManyDays);
        QVERIFY(QTest::qWaitForWindowActive(&w.Main()));
        HistorySearch& search = SearchOf(w);
        QCOMPARE(search.edSearch->placeholderText(), u"Search entries"_s);
        // Tab walks through the span's fields, also while they show "any day".
        search.edSearch->setFocus();
        QTest::keyClick(search.edSearch, Qt::Key_Tab);
        QVERIFY(search.dpSearchFrom->hasFocus());
        QTest::keyClick(search.dpSearchFrom, Qt::Key_Tab);
        QVERIFY(search.dpSearchTo->hasFocus());
        QVERIFY(!search.ResultsShown());
        Type(w, u"wRiTe"_s);
        QVERIFY(search.ResultsShown());
        Grid& grid = *search.gridSearchResults;
        QCOMPARE(ShownRows(grid), 2);
        QCOMPARE(ShownText(grid, SearchResultsModel::Task, 0), u"Write"_s);
        QCOMPARE(ShownText(grid, SearchResultsModel::Project, 0), u"Alpha"_s);
        QCOMPARE(search.Results().RowAt(0).start.date, QDate(2026, 12, 10));
        QCOMPARE(search.Results().RowAt(1).start.date, QDate(2026, 12, 1));
        QCOMPARE(ShownText(grid, SearchResultsModel::Duration, 1), u"20:00:00"_s);
        // 30 hours in all: never what is left past a day.
        QCOMPARE(search.lblSearchSummary->text(), u"Entries: 2   Total: 30:00:00"_s);

        // A span that leaves out 1 December.
        search.dpSearchFrom->setDate(QDate(2026, 12, 2));
        QTRY_COMPARE(ShownRows(grid), 1);
        QTRY_COMPARE(search.lblSearchSummary->text(), u"Entries: 1   Total: 10:00:00"_s);

        QTest::keyClicks(search.edSearch, u"zzz"_s);
        QTRY_COMPARE(search.lblSearchSummary->text(), u"No entry matches."_s);
        QCOMPARE(ShownRows(grid), 0);

        QTest::keyClick(search.edSearch, Qt::Key_Escape);
        QVERIFY(!search.ResultsShown());
        QVERIFY(search.edSearch->text().isEmpty());
        QCOMPARE(ShownRows(w.HistoryGrid()), 2); // today's entries, as before
    }

    void enterOrDoubleClickOpensTheEntry()
    {
        TimingWindow w(kNoon, EntriesOfManyDays);
        QVERIFY(QTest::qWaitForWindowActive(&w.Main()));
        HistorySearch& search = SearchOf(w);
        QSignalSpy opened(&search, &HistorySearch::OpenEntry);
        Type(w, u"alpha"_s); // the project: Write twice and Read
        Grid& grid = *search.gridSearchResults;
        QCOMPARE(ShownRows(grid), 3);

        QTest::keyClick(search.edSearch, Qt::Key_Down);
        QVERIFY(grid.hasFocus());
        QTest::keyClick(&grid, Qt::Key_Down);
        QTest::keyClick(&grid, Qt::Key_Return);
        QCOMPARE(opened.size(), 1);
        QCOMPARE(opened[0][0].toDate(), QDate(2026, 12, 10));
        QCOMPARE(opened[0][1].toInt(), search.Results().RowAt(1).code);
        QVERIFY(!search.ResultsShown());
        QCOMPARE(search.edSearch->text(), u"alpha"_s);
        // The history shows that day with the entry selected.
        QCOMPARE(w.TaskLog().ShownDay(), QDate(2026, 12, 10));
        const int selected = w.HistoryGrid().SelectedRow();
        QVERIFY(selected >= 0);
        QCOMPARE(w.TaskLog().Entries().RowAt(selected).entry.code, opened[0][1].toInt());

        // Enter in the field shows the results again; a double-click opens the last one.
        search.edSearch->setFocus();
        QTest::keyClick(search.edSearch, Qt::Key_Return);
        QTRY_VERIFY(search.ResultsShown());
        QTRY_COMPARE(ShownRows(grid), 3);
        const QRect cell = grid.visualRect(grid.model()->index(2, SearchResultsModel::Task));
        QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QTest::mouseDClick(grid.viewport(), Qt::LeftButton, {}, cell.center());
        QCOMPARE(opened.size(), 2);
        QCOMPARE(opened[1][0].toDate(), QDate(2026, 12, 1));
        QCOMPARE(opened[1][1].toInt(), search.Results().RowAt(2).code);

        // Esc in the results clears the search too.
        search.edSearch->setFocus();
        QTest::keyClick(search.edSearch, Qt::Key_Return);
        QTRY_VERIFY(grid.hasFocus());
        QTest::keyClick(&grid, Qt::Key_Escape);
        QVERIFY(!search.ResultsShown());
        QVERIFY(search.edSearch->text().isEmpty());
    }

    // Narrow, the span's words give way before the panel asks the window for more width.
    void spanWordsGiveWayWhenNarrow()
    {
        TimingWindow w(kNoon, EntriesOfManyDays);
        QVERIFY(QTest::qWaitForWindowExposed(&w.Main()));
        auto* bar = w.Find<GivingRow>("panSearchBar");
        QVERIFY(bar->isVisible());
        auto* from = w.Find<QLabel>("lblSearchFrom");
        auto* to = w.Find<QLabel>("lblSearchTo");
        const int least = bar->minimumSizeHint().width();
        bar->resize(least, bar->height());
        QVERIFY(from->isHidden() && to->isHidden());
        QCOMPARE(bar->minimumSizeHint().width(), least);
        bar->resize(least + from->sizeHint().width() + to->sizeHint().width() + 40, bar->height());
        QVERIFY(!from->isHidden() && !to->isHidden());
        QCOMPARE(bar->minimumSizeHint().width(), least);
    }

private:
    QTemporaryDir m_config;
};

QTEST_MAIN(HistorySearchTest)
#include "HistorySearchTest.moc"
