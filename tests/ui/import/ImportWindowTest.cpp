// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/store/uDataBase.h"
#include "support/GridReading.h"
#include "support/ModalWatcher.h"
#include "support/StoreFaults.h"
#include "support/StoreTestKit.h"
#include "support/TimingWindow.h"
#include "ui/import/ImportCommand.h"
#include "ui/import/uImportDlg.h"
#include "ui/models/TaskListModel.h"

#include <QAction>
#include <QCheckBox>
#include <QFileDialog>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <ctime>
#include <optional>

using namespace Qt::StringLiterals;

// The window's import, driven through its dialogs over the committed fixtures of the core's
// import tests (tests/core/import/fixtures, written by the trackers themselves).
namespace {

// VELORIN_SOURCE_DIR is joined to the literal at compile time, so the build has to define it as a
// quoted string.
QString Fixture(const QString& name)
{
    return QStringLiteral(VELORIN_SOURCE_DIR "/tests/core/import/fixtures/") + name;
}

// The preview's counts as "NewProject=3 NewTask=4 ... Dropped=2 2" (kinds with a count only).
QString PreviewCounts(QDialog& dialog)
{
    // Indexed by the number under KindRole, so the order here must follow that numbering; a kind
    // added there needs its name at the same place here.
    static const char* const kNames[] = { "NewProject", "NewTask", "NewEntry", "Duplicate", "Overlap", "OpenEntry",
        "FutureTime", "EndBeforeStart", "Unreadable" };
    // On another dialog the cast gives null, and the returned text then turns up in the failing
    // comparison instead of a crash.
    auto* preview = qobject_cast<TfrmImportDlg*>(&dialog);
    if (!preview)
        return u"not the preview: "_s + dialog.objectName();
    QStringList counts;
    QStringList dropped;
    for (int i = 0; i < preview->tvImportPlan->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = preview->tvImportPlan->topLevelItem(i);
        const int kind = item->data(0, TfrmImportDlg::KindRole).toInt();
        const int count = item->data(0, TfrmImportDlg::CountRole).toInt();
        // A negative kind marks a dropped row. These are kept in tree order, even at zero, so two
        // such rows of 2 each read "Dropped=2 2".
        if (kind < 0)
            dropped << QString::number(count);
        else if (count > 0)
            counts << QLatin1String(kNames[kind]) + QLatin1Char('=') + QString::number(count);
    }
    if (!dropped.isEmpty())
        counts << u"Dropped="_s + dropped.join(QLatin1Char(' '));
    return counts.join(QLatin1Char(' '));
}

// Keeps the store's order and any repeats: callers compare whole lists, and one counts how often a
// name occurs.
QStringList ProjectNames(TVelorinDataBase& db)
{
    QStringList names;
    for (const CategoryRow& project : db.ProjectNames())
        names << project.name;
    return names;
}

} // namespace

// Each test opens a window on 18 December 2026 at 9:00, queues handlers in a ModalWatcher and
// starts the import, mostly by ImportPath. That call returns once its dialogs have closed, so
// reading the preview and clicking in it happen inside the handlers, which are used in the order
// they were queued. Pending() at 0 afterwards proves that the expected dialogs came up, and Seen()
// holds the message boxes among them.
class ImportWindowTest : public QObject {
    Q_OBJECT

private slots:
    void importWhileTimingShowsInPanelsAndTwiceAddsNothing()
    {
        TimingWindow window(At(2026, 12, 18, 9, 0));
        window.ClickStart(u"Write"_s);
        const TRunningTask running = window.Timing().RunningTask();
        const QString hamster = Fixture(u"hamster.db"_s);

        QString counts;
        {
            ModalWatcher watcher;
            // The counts are read before the click, which closes the preview.
            watcher.Expect([&](QDialog& dialog) {
                counts = PreviewCounts(dialog);
                ClickIn(dialog, "btImport");
            });
            watcher.Expect(ModalWatcher::Click(QMessageBox::Ok));
            ImportPath(window.Context(), hamster, &window.Main());
            QCOMPARE(watcher.Pending(), 0);
            // value(0) gives an empty box when none was seen, so the check fails instead of
            // reading past the end.
            QVERIFY(watcher.Seen().value(0).text.contains(u"3 new projects, 4 new tasks, 5 new time entries"_s));
        }
        QCOMPARE(counts, u"NewProject=3 NewTask=4 NewEntry=5 OpenEntry=1 Dropped=2 2"_s);
        // The store's change signals reloaded the task panel: the new projects are ticked, so
        // their tasks are listed.
        for (const QString& task : { u"Design"_s, u"Review"_s, u"Notes"_s, u"Reading"_s })
            QVERIFY2(RowShowing(window.TaskGrid(), TaskListModel::Name, task) >= 0, qPrintable(task));
        // The task being timed goes on, its entry still open.
        QVERIFY(window.Timing().TimerRunning());
        QCOMPARE(window.Timing().RunningTask().TaskLogCode, running.TaskLogCode);
        const QVector<TaskLogRow> entries = window.Entries();
        const auto open = std::find_if(
            entries.begin(), entries.end(), [&](const TaskLogRow& row) { return row.code == running.TaskLogCode; });
        QVERIFY(open != entries.end());
        // The entry being timed is stored with its end equal to its start; a different end would
        // mean that the import had closed it.
        QCOMPARE(open->end, open->start);

        ModalWatcher again;
        // Starts as true so that the check below fails if the handler never runs.
        bool importOffered = true;
        again.Expect([&](QDialog& dialog) {
            counts = PreviewCounts(dialog);
            importOffered = dialog.findChild<QPushButton*>(u"btImport"_s)->isEnabled();
            ClickIn(dialog, "btCancel");
        });
        ImportPath(window.Context(), hamster, &window.Main());
        // The five entries of the first import are now duplicates and no project or task is new,
        // so nothing is left to import and the button is off.
        QCOMPARE(counts, u"Duplicate=5 OpenEntry=1 Dropped=2 2"_s);
        QVERIFY(!importOffered);
        QCOMPARE(window.Entries().size(), entries.size());
    }

    void cancelWritesNothing_data()
    {
        QTest::addColumn<bool>("duringWrite");
        QTest::newRow("in the preview") << false;
        // The progress's Cancel at the write's first step: the projects and tasks already added
        // in the transaction go with it.
        QTest::newRow("during the write") << true;
    }

    void cancelWritesNothing()
    {
        QFETCH(bool, duringWrite);
        TimingWindow window(At(2026, 12, 18, 9, 0));
        const QStringList projects = ProjectNames(window.dataBase);
        QTimer canceller;
        ModalWatcher watcher;
        watcher.Expect([&](QDialog& dialog) {
            if (!duringWrite)
                return ClickIn(dialog, "btCancel");
            // Interval 0 fires whenever the event loop has nothing else to do, which polls for the
            // progress dialog: the lookup finds nothing until the write has created it.
            canceller.setInterval(0);
            // The preview is the connection's context object, so the connection ends with it and
            // the captured reference is not used after that.
            connect(&canceller, &QTimer::timeout, &dialog, [&dialog, &canceller] {
                if (auto* progress = dialog.findChild<QProgressDialog*>(u"dlgImportProgress"_s)) {
                    progress->cancel();
                    canceller.stop();
                }
            });
            // Started before the click, so that the timer is already running when the write
            // begins.
            canceller.start();
            ClickIn(dialog, "btImport");
        });
        // Only a cancelled write ends in a message box; a cancel in the preview shows none, and
        // expecting one would leave Pending() at 1.
        if (duringWrite)
            watcher.Expect(ModalWatcher::Click(QMessageBox::Ok));
        ImportPath(window.Context(), Fixture(u"hamster.db"_s), &window.Main());
        QCOMPARE(watcher.Pending(), 0);
        if (duringWrite)
            QVERIFY(watcher.Seen().value(0).text.contains(u"cancelled"_s));
        QCOMPARE(ProjectNames(window.dataBase), projects);
        QVERIFY(window.Entries().isEmpty());
    }

    // Another program (the command line, a second copy) imports the same project and one of the
    // entries while the preview is open: the write plans again, so neither is added twice.
    void storeChangedByAnotherProgramIsPlannedAgain()
    {
        TimingWindow window(At(2026, 12, 18, 9, 0));
        QString summary;
        ModalWatcher watcher;
        watcher.Expect([&](QDialog& dialog) {
            // Qt keeps database connections by name, so a second one in the same program needs a
            // name of its own.
            TVelorinDataBase other(UniqueConnectionName());
            other.Session().OpenSession(window.app.Path());
            other.InsertCategory(u"Client Alpha"_s, u"clBlack"_s);
            // The 3 here and the 4 below are the codes the store hands out next: Alpha and Beta
            // have 1 and 2, and Write, Read and Ship have 1 to 3.
            other.InsertTaskList(u"Design"_s, 3);
            other.InsertTaskLog(4, 3, At(2026, 11, 6, 14, 0), At(2026, 11, 6, 15, 0));
            ClickIn(dialog, "btImport");
        });
        watcher.Expect(ModalWatcher::Click(QMessageBox::Ok));
        ImportPath(window.Context(), Fixture(u"hamster.db"_s), &window.Main());
        QCOMPARE(watcher.Pending(), 0);
        // The fixture alone gives 3, 4 and 5; one of each is now in the store, which leaves 2, 3
        // and 4. Writing the plan made before the change would report the first numbers.
        QVERIFY2(watcher.Seen().value(0).text.contains(u"2 new projects, 3 new tasks, 4 new time entries"_s),
            qPrintable(watcher.Seen().value(0).text));
        QCOMPARE(ProjectNames(window.dataBase).count(u"Client Alpha"_s), 1);
    }

    // Unreadable lines are counted and listed with their line numbers, the first twenty of them.
    void unreadableLinesListedByNumberUpToTwenty()
    {
        TimingWindow window(At(2026, 12, 18, 9, 0));
        QByteArray data = "inc 20261102T080000Z - 20261102T090000Z # Email\n";
        for (int i = 0; i < 25; ++i)
            data += "inc yesterday - today # Email\n";
        window.app.Write(u"TEMP/2026-11.data"_s, data);
        QString counts;
        QStringList unreadable;
        ModalWatcher watcher;
        watcher.Expect([&](QDialog& dialog) {
            counts = PreviewCounts(dialog);
            const QTreeWidget* tree = dialog.findChild<QTreeWidget*>(u"tvImportPlan"_s);
            for (int i = 0; i < tree->topLevelItemCount(); ++i)
                if (tree->topLevelItem(i)->data(0, TfrmImportDlg::KindRole).toInt() == int(PlanKind::Unreadable))
                    for (int j = 0; j < tree->topLevelItem(i)->childCount(); ++j)
                        unreadable << tree->topLevelItem(i)->child(j)->text(0);
            ClickIn(dialog, "btCancel");
        });
        ImportPath(window.Context(), window.app.File(u"TEMP/2026-11.data"_s), &window.Main());
        QCOMPARE(counts, u"NewProject=1 NewTask=1 NewEntry=1 Unreadable=25"_s);
        // Twenty lines and a closing one that counts the rest: 25 - 20 = 5.
        QCOMPARE(unreadable.size(), 21);
        QVERIFY2(unreadable.first().startsWith(u"line 2:"_s), qPrintable(unreadable.first()));
        QVERIFY2(unreadable[19].startsWith(u"line 21:"_s), qPrintable(unreadable[19]));
        QCOMPARE(unreadable.last(), u"... and 5 more"_s);
    }

    void badFileIsToldAndWritesNothing_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("reason");
        // Spaces and line breaks alone count as empty.
        QTest::newRow("empty") << u"empty.csv"_s << QByteArray("\n \n") << u"The file is empty."_s;
        QTest::newRow("another kind") << u"notes.txt"_s << QByteArray("Buy milk\nCall Anna\n")
                                      << u"It is not a file Velorin can import"_s;
        // The length 16 keeps the closing zero byte; without it the array would end at 15. With
        // 4080 more bytes the file starts like a database of 4096 bytes but has nothing valid
        // behind that text.
        QTest::newRow("damaged SQLite") << u"hamster.db"_s
                                        << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5A')
                                        << u"The file is damaged."_s;
        QTest::newRow("missing") << u"gone.db"_s << QByteArray() << u"The file cannot be read."_s;
        QTest::newRow("folder without data") << u"folder"_s << QByteArray() << u"It is not a file Velorin can import"_s;
    }

    void badFileIsToldAndWritesNothing()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, bytes);
        QFETCH(QString, reason);
        TimingWindow window(At(2026, 12, 18, 9, 0));
        const QString path = window.app.File(u"TEMP/"_s + name);
        if (name == u"folder"_s)
            QVERIFY(QDir().mkpath(path));
        else if (name != u"gone.db"_s)
            window.app.Write(u"TEMP/"_s + name, bytes);

        ModalWatcher watcher;
        // One box is expected and no preview: the file is refused before there is a plan to show.
        watcher.Expect(ModalWatcher::Click(QMessageBox::Ok));
        ImportPath(window.Context(), path, &window.Main());
        QCOMPARE(watcher.Pending(), 0);
        const SeenBox box = watcher.Seen().value(0);
        QCOMPARE(box.icon, QMessageBox::Critical);
        QVERIFY2(box.text.contains(QDir::toNativeSeparators(path)), qPrintable(box.text));
        QVERIFY2(box.text.contains(reason), qPrintable(box.text));
        QCOMPARE(ProjectNames(window.dataBase), (QStringList{ u"Alpha"_s, u"Beta"_s }));
    }

    void failedWriteIsToldAndWritesNothing_data()
    {
        QTest::addColumn<StoreFault::Kind>("fault");
        QTest::newRow("locked by another program") << StoreFault::Kind::Lock;
        QTest::newRow("read-only store") << StoreFault::Kind::ReadOnly;
    }

    void failedWriteIsToldAndWritesNothing()
    {
        QFETCH(StoreFault::Kind, fault);
        TimingWindow window(At(2026, 12, 18, 9, 0));
        const QString hamster = Fixture(u"hamster.db"_s);
        // The fault comes while the preview is open: the file was read and planned.
        std::optional<StoreFault> failing;
        ModalWatcher watcher;
        watcher.Expect([&](QDialog& dialog) {
            // Built only now, after the plan was made, but held outside the handler, so the fault
            // lasts through the write.
            failing.emplace(window.dataBase, fault);
            ClickIn(dialog, "btImport");
        });
        watcher.Expect(ModalWatcher::Click(QMessageBox::Ok));
        ImportPath(window.Context(), hamster, &window.Main());
        QCOMPARE(watcher.Pending(), 0);
        const QString text = watcher.Seen().value(0).text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(hamster)), qPrintable(text));
        QVERIFY2(text.contains(failing->MessagePart(), Qt::CaseInsensitive), qPrintable(text));
        // Lifted before the store is read back, so the fault cannot disturb the two checks below.
        failing->Lift();
        QCOMPARE(ProjectNames(window.dataBase), (QStringList{ u"Alpha"_s, u"Beta"_s }));
        QVERIFY(window.Entries().isEmpty());
    }

    // Through the menu: the file dialog takes Timewarrior's data folder, and the check box plans
    // the same folder again with the first tag as the project.
    void menuTakesATimewarriorFolderAndPlansAgainByTag()
    {
        TimingWindow window(At(2026, 12, 18, 9, 0));
        const QString folder = Fixture(u"timewarrior/data"_s);
        QString kind, byTask, byProject;
        ModalWatcher watcher;
        watcher.Expect([&](QDialog& dialog) {
            // The cast is unchecked and relies on the file dialog being the first to come up.
            auto& files = static_cast<QFileDialog&>(dialog);
            files.setDirectory(folder);
            ClickIn(dialog, "btImportFolder");
        });
        watcher.Expect([&](QDialog& dialog) {
            kind = dialog.findChild<QLabel*>(u"lblKind"_s)->text();
            byTask = PreviewCounts(dialog);
            // Setting the check box plans again at once, so the next line already reads the new
            // counts.
            dialog.findChild<QCheckBox*>(u"chkProjectFromTag"_s)->setChecked(true);
            byProject = PreviewCounts(dialog);
            ClickIn(dialog, "btCancel");
        });
        window.Find<QAction>("mImport")->trigger();
        QCOMPARE(watcher.Pending(), 0);
        QCOMPARE(kind, u"Timewarrior data"_s);
        QCOMPARE(byTask, u"NewProject=1 NewTask=3 NewEntry=5 OpenEntry=1 Dropped=4 1"_s);
        // The open interval has one tag only: it is still left out as open.
        QCOMPARE(byProject, u"NewProject=2 NewTask=3 NewEntry=4 OpenEntry=1 Unreadable=1 Dropped=1"_s);
        QVERIFY(window.Entries().isEmpty());
    }
};

int main(int argc, char** argv)
{
    // The fixtures' local times were written in this zone.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library read TZ again. This has to come before the application and the windows
    // convert a time, whereas QTEST_MAIN would build the application first.
    tzset();
    QApplication app(argc, argv);
    ImportWindowTest test;
    // The result counts the failed tests, so the program ends with 0 only when they pass.
    return QTest::qExec(&test, argc, argv);
}
#include "ImportWindowTest.moc"
