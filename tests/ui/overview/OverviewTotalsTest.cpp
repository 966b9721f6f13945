// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The overview's "Totals" page: filled by Search over the span, switched between days, weeks and
// months, exported to CSV and copied as tab-separated text.
#include "OverviewFixture.h"

#include "support/ModalWatcher.h"
#include "support/SmallDisk.h"
#include "ui/models/TotalsModel.h"
#include "ui/overview/TotalsView.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QMessageBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTreeView>

using namespace Qt::StringLiterals;

namespace {

// Checks the same totals in three forms: the cells of the page's model, the exported CSV file and
// the text on the clipboard. SearchTwoWeeks comes first in each test: it stores the entries,
// searches 14 to 27 December and brings the page to the front. The span has to be set by hand,
// because the week of this clock starts on 28 December, after the entries that count. The expected
// figures all follow from Entries, so a change there moves the tests' texts and the golden file
// together.
const QDateTime kNow = At(2026, 12, 31, 12);

// Two weeks: "Write" with a run across midnight, and "-review" with 26.5 hours in the second week,
// under project names that a CSV file and a spreadsheet must keep as text.
void Entries(TVelorinDataBase& store)
{
    store.InsertCategory(u"Docs, \"internal\""_s, u"clBlack"_s);
    store.InsertCategory(u"=calc"_s, u"clBlack"_s);
    store.InsertTaskList(u"Write"_s, 1);
    store.InsertTaskList(u"-review"_s, 2);
    store.InsertTaskLog(1, 1, At(2026, 12, 14, 9), At(2026, 12, 14, 10, 30));
    // Four hours by the clock, but the expected totals count this run as 03:59:59, so the sums
    // that include it end in 59 seconds.
    store.InsertTaskLog(1, 1, At(2026, 12, 21, 22), At(2026, 12, 22, 2));
    store.InsertTaskLog(2, 2, At(2026, 12, 21), At(2026, 12, 21, 23));
    // With the 23 hours above this makes 26:30:00, a cell that must not wrap at a day.
    store.InsertTaskLog(2, 2, At(2026, 12, 22), At(2026, 12, 22, 3, 30));
    store.InsertTaskLog(2, 2, At(2026, 12, 28, 9), At(2026, 12, 28, 10)); // after the span
}

// A file that cannot be opened gives a marker text, which tells it apart from an empty file when a
// comparison fails.
QByteArray FileBytes(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// The panel over the entries, its span searched, its "Totals" page shown.
void SearchTwoWeeks(OverviewPanel& w)
{
    // Stored before the Search, which is what fills the page.
    Entries(w.Store());
    w.SetSpan(QDate(2026, 12, 14), QDate(2026, 12, 27));
    w.Click("btSearch");
    w.Panel().tabOverview->setCurrentWidget(w.Panel().panTotals);
}

QStringList HeaderTexts(const QAbstractItemModel& model)
{
    QStringList texts;
    for (int col = 0; col < model.columnCount(); ++col)
        texts << model.headerData(col, Qt::Horizontal).toString();
    return texts;
}

// The model is a tree: an invalid parent reads a project or the Total row, a project's index reads
// one of its tasks. A cell without data gives an empty text.
QStringList RowTexts(const QAbstractItemModel& model, const QModelIndex& parent, int row)
{
    QStringList texts;
    for (int col = 0; col < model.columnCount(); ++col)
        texts << model.index(row, col, parent).data().toString();
    return texts;
}

} // namespace

class OverviewTotalsTest : public QObject {
    Q_OBJECT

private slots:
    // Weeks are shown first; the switch to months and days is then seen through the same model
    // reference, without a new Search.
    void projectsAndTasksBySearchAndPeriod()
    {
        OverviewPanel w(kNow);
        SearchTwoWeeks(w);
        const TotalsModel& model = w.Panel().panTotals->Model();
        QCOMPARE(HeaderTexts(model), (QStringList{ u"Project / Task"_s, u"2026-W51"_s, u"2026-W52"_s, u"Total"_s }));
        // Two projects and the Total row; the tasks are children and do not count here.
        QCOMPARE(model.rowCount(), 3);
        QCOMPARE(RowTexts(model, {}, 0),
            (QStringList{ u"Docs, \"internal\""_s, u"01:30:00"_s, u"03:59:59"_s, u"05:29:59"_s }));
        // A period without time stays empty instead of showing 00:00:00.
        QCOMPARE(
            RowTexts(model, model.index(1, 0), 0), (QStringList{ u"-review"_s, {}, u"26:30:00"_s, u"26:30:00"_s }));
        // The second week is 03:59:59 + 26:30:00 = 30:29:59, and the first week's 01:30:00 brings
        // it to 31:59:59.
        QCOMPARE(RowTexts(model, {}, 2), (QStringList{ u"Total"_s, u"01:30:00"_s, u"30:29:59"_s, u"31:59:59"_s }));
        QVERIFY(model.index(0, 0).data(Qt::FontRole).value<QFont>().bold());
        QVERIFY(w.Panel().panTotals->gridTotals->isExpanded(model.index(1, 0)));

        w.Panel().panTotals->cbTotalsPeriod->setCurrentIndex(2); // months
        QCOMPARE(HeaderTexts(model), (QStringList{ u"Project / Task"_s, u"2026-12"_s, u"Total"_s }));
        QCOMPARE(RowTexts(model, {}, 2), (QStringList{ u"Total"_s, u"31:59:59"_s, u"31:59:59"_s }));
        w.Panel().panTotals->cbTotalsPeriod->setCurrentIndex(0); // days
        // One column for each of the 14 days, though only three of them have time, plus the names
        // and the total.
        QCOMPARE(model.columnCount(), 14 + 2);
    }

    void exportWritesTheGoldenFile()
    {
        OverviewPanel w(kNow);
        SearchTwoWeeks(w);
        QTemporaryDir out;
        ModalWatcher dialogs;
        // Set up before the click, as the file dialog is modal and holds the click until it is
        // closed.
        dialogs.Expect([&](QDialog& dialog) {
            auto* files = qobject_cast<QFileDialog*>(&dialog);
            QVERIFY(files);
            QCOMPARE(files->nameFilters(), QStringList{ u"Excel CSV File(*.csv)"_s });
            files->selectFile(out.filePath(u"totals"_s)); // the suffix is added
            dialog.accept();
        });
        w.Click("btTotalsExport");
        // A successful export ends without a message box.
        QCOMPARE(dialogs.Unexpected(), 0);
        // Compared byte by byte, so encoding, quoting and line ends count too.
        QCOMPARE(FileBytes(out.filePath(u"totals.csv"_s)),
            FileBytes(QStringLiteral(VELORIN_SOURCE_DIR "/tests/ui/overview/golden/totals-weeks.csv")));
    }

    // A full disk: the user is told, naming the file, and nothing half-written is left there.
    void fullDiskIsTold()
    {
        // Declared before the disk, so that it is destroyed after it: the folder has to outlast
        // what is mounted on it.
        QTemporaryDir out;
        SmallDisk disk(out.path());
        // Where the small disk cannot be mounted, the test is skipped, not failed.
        if (!disk.Mounted())
            QSKIP(qPrintable(disk.Why()));
        disk.Fill();
        OverviewPanel w(kNow);
        SearchTwoWeeks(w);
        const QString path = out.filePath(u"totals.csv"_s);
        ModalWatcher dialogs;
        ModalWatcher& boxes = dialogs;
        dialogs.Expect([&](QDialog& dialog) {
            qobject_cast<QFileDialog*>(&dialog)->selectFile(path);
            dialog.accept();
        });
        // The second dialog to come, after the file dialog above. Though the watcher answers both,
        // Seen holds just this message box.
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
        w.Click("btTotalsExport");
        QCOMPARE(boxes.Seen().size(), 1);
        const QString text = boxes.Seen().at(0).text;
        QVERIFY2(text.startsWith(u"The totals were not exported."_s), qPrintable(text));
        QVERIFY2(text.contains(path), qPrintable(text));
        QVERIFY(!QFile::exists(path));
        QVERIFY(w.Panel().isVisible());
    }

    void copyGivesTheSameCellsAsTabText()
    {
        OverviewPanel w(kNow);
        SearchTwoWeeks(w);
        // The clipboard outlives a test, and text left there by another one could pass for this
        // copy.
        QApplication::clipboard()->clear();
        w.Click("btTotalsCopy");
        // A task row repeats its project's name, and a project row leaves the task cell empty.
        // Texts starting with = or - get an apostrophe in front, while the comma and the quotes
        // stay as they are, since tabs part the cells.
        QCOMPARE(QApplication::clipboard()->text(),
            u"Project Name\tTask Name\t2026-W51\t2026-W52\tTotal\n"
            "Docs, \"internal\"\t\t01:30:00\t03:59:59\t05:29:59\n"
            "Docs, \"internal\"\tWrite\t01:30:00\t03:59:59\t05:29:59\n"
            "'=calc\t\t\t26:30:00\t26:30:00\n"
            "'=calc\t'-review\t\t26:30:00\t26:30:00\n"
            "Total\t\t01:30:00\t30:29:59\t31:59:59\n"_s);
    }

    // The tab, the period box, the Total row and the copied headings are translated; the week
    // names, such as 2026-W51, are not.
    void koreanTexts()
    {
        OverviewPanel w(kNow, u"KOR"_s);
        SearchTwoWeeks(w);
        QCOMPARE(w.Panel().tabOverview->tabText(1), u"기간별 합계"_s);
        QCOMPARE(w.Panel().panTotals->cbTotalsPeriod->currentText(), u"주별"_s);
        QCOMPARE(w.Panel().panTotals->Model().index(2, 0).data().toString(), u"합계"_s);
        w.Click("btTotalsCopy");
        QVERIFY(QApplication::clipboard()->text().startsWith(u"프로젝트 이름\t작업 이름\t2026-W51"_s));
    }
};

QTEST_MAIN(OverviewTotalsTest)
#include "OverviewTotalsTest.moc"
