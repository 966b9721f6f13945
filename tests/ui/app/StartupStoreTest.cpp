// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The database at start-up: a lock held by another program, a damaged file and its backup.
#include "support/FakeClock.h"
#include "support/ModalWatcher.h"
#include "support/StoreFaults.h"
#include "support/StoreTestKit.h"
#include "support/TempAppFolder.h"

#include "core/AppContext.h"
#include "core/platform/Autostart.h"
#include "core/platform/Clock.h"
#include "core/settings/IniDocument.h"
#include "core/settings/uTranslation.h"
#include "core/store/BackgroundCheck.h"
#include "core/store/uDataBase.h"
#include "ui/app/Startup.h"
#include "ui/app/uMain.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace {

// An app folder with a database of a project, a task and `entries` time entries, closed.
struct StartupFixture {
    // Fills the database through a connection of its own, then prepares the context that
    // OpenStoreAtStartup takes, with dataBase still unopened. The inner block matters: it ends the
    // filling connection before a test locks, damages or opens the file.
    explicit StartupFixture(const QString& language = u"ENU"_s, int entries = 300)
    {
        {
            TVelorinDataBase db(UniqueConnectionName());
            db.Session().OpenSession(app.Path());
            db.InsertCategory(u"Alpha"_s, u"clBlack"_s);
            db.InsertTaskList(u"Write"_s, 1);
            db.Session().UpgradeTables();
            // One entry an hour, each a minute long. The last of 300 starts 299 hours after 1
            // January, on 13 January at 11:00, well before the held clock.
            for (int i = 0; i < entries; ++i)
                db.InsertTaskLog(1, 1, At(2026, 1, 1).addSecs(i * 3600), At(2026, 1, 1).addSecs(i * 3600 + 60));
        }
        translation = TTranslationList(app.File(u"LANGUAGE/%1.txt"_s.arg(language)), u"UTF-8"_s);
        context.AppPath = app.Path();
        context.Folders = FoldersBeside(app.Path());
        // The context points at this object's own members, so a fixture must stay where it was
        // made and not be copied.
        context.DataBase = &dataBase;
        context.Translation = &translation;
        // A short wait, so that the tests with a locked file reach their box quickly.
        dataBase.Session().SetStartupWaitMs(100);
    }

    QString DbPath() const { return app.File(u"DATA/Velorin.db"_s); }
    // The form in which the message boxes show the path.
    QString NativeDbPath() const { return QDir::toNativeSeparators(DbPath()); }
    // Counts over dataBase, so it needs a start that succeeded; an empty answer counts as 0.
    int Entries() { return ColumnOf(dataBase, u"Select count(*) From \"TaskLog.DAT\""_s).value(0).toInt(); }
    // Takes yesterday's backup of the database as it is now, then adds entries after it.
    void BackUpThenAdd(int entries)
    {
        const QDateTime now = Clock::Now();
        // The backup is dated by the clock, so the clock goes back a day for it and returns before
        // the entries are added.
        clock.Set(now.addDays(-1));
        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(app.Path());
        db.Session().BackUpIfDue();
        clock.Set(now);
        // These lie in 2025, apart from the fixture's entries of 2026. With 0 the store stays
        // equal to its backup.
        for (int i = 0; i < entries; ++i)
            db.InsertTaskLog(1, 1, At(2025, 1, 1).addSecs(i * 60), At(2025, 1, 1).addSecs(i * 60 + 30));
    }

    // First, so that the other members are made under the held time. It also gives the stamp
    // 20260210-090000 in the file names the tests expect.
    FakeClock clock{ At(2026, 2, 10, 9) };
    TempAppFolder app;
    TTranslationList translation;
    TVelorinDataBase dataBase{ UniqueConnectionName() };
    AppContext context;
};

// Answers each message box with what the handler does, so that a test can change the world (let a
// lock go) between seeing the box and answering it.
class BoxHandler {
public:
    // Polls for the active modal box every 5 ms. This works while the code under test waits in the
    // box, because the box runs an event loop of its own in which the timer still fires.
    explicit BoxHandler(std::function<void(QMessageBox&)> handler)
        : m_handler(std::move(handler))
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            // A box can stay up over several ticks, so the one already handled is passed over.
            if (!box || !box->isVisible() || box == m_last)
                return;
            // Noted before the handler runs, so that a tick arriving during the handler does not
            // answer the same box twice.
            m_last = box;
            m_texts << box->text();
            m_handler(*box);
        });
        m_timer.start(5);
    }
    const QStringList& Texts() const { return m_texts; }

private:
    std::function<void(QMessageBox&)> m_handler;
    QTimer m_timer;
    // Becomes null when the box is deleted, so a later box at the same address is not taken for
    // the old one.
    QPointer<QMessageBox> m_last;
    QStringList m_texts;
};

} // namespace

// Sets up a store in some condition, then starts over it, either with OpenStoreAtStartup alone or
// with a whole TfrmMain. The answers are given in advance, since the boxes come up within those
// calls or in the event loop after the show. What counts afterwards is the text of the boxes,
// whether the store is open, and which files lie in the data folder with what contents.
class StartupStoreTest : public QObject {
    Q_OBJECT

private slots:
    void lockIsWaitedOutThenRetried_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("lead");
        QTest::newRow("English") << u"ENU"_s << u"Another program keeps Velorin's database locked."_s;
        // The expected text comes from the shipped language file; section() keeps what stands
        // before the first carriage return, its first line.
        QTest::newRow("Korean") << u"KOR"_s
                                << TTranslationList(
                                       QStringLiteral(VELORIN_SOURCE_DIR "/resources/LANGUAGE/KOR.txt"), u"UTF-8"_s)
                                       .Lookup(u"MSG_DATABASE_LOCKED"_s)
                                       .section(u'\r', 0, 0);
    }

    void lockIsWaitedOutThenRetried()
    {
        QFETCH(QString, language);
        QFETCH(QString, lead);
        StartupFixture f(language, 0);
        // Holds the file from here, so the first attempt runs out its 100 ms and brings up the
        // box.
        LockHolder other(f.DbPath());
        QString objectName;
        BoxHandler boxes([&](QMessageBox& box) {
            objectName = box.objectName();
            other.Release(); // the other program lets go while the box is up
            box.button(QMessageBox::Retry)->click();
        });

        QVERIFY(OpenStoreAtStartup(f.context));

        QVERIFY(f.dataBase.Session().IsOpen());
        // One box only: the attempt after Retry found the lock gone.
        QCOMPARE(boxes.Texts().size(), 1);
        QCOMPARE(objectName, u"retryBox"_s);
        const QString text = boxes.Texts().first();
        // Any text starts with an empty string, so a lead missing from the language file would
        // otherwise pass.
        QVERIFY2(!lead.isEmpty() && text.startsWith(lead), qPrintable(text));
        QVERIFY2(text.contains(f.NativeDbPath()) && text.contains(u"database is locked"_s), qPrintable(text));
    }

    void lockCancelledEndsTheStart()
    {
        StartupFixture f(u"ENU"_s, 0);
        LockHolder other(f.DbPath());
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(QMessageBox::Retry)); // still locked: asked again
        boxes.Expect(ModalWatcher::Click(QMessageBox::Cancel));

        QVERIFY(!OpenStoreAtStartup(f.context));
        QVERIFY(!f.dataBase.Session().IsOpen());
        QCOMPARE(boxes.Seen().size(), 2);
        // Retry is the default here, as it changes nothing; the question about restoring a backup
        // defaults to No.
        QCOMPARE(boxes.Seen()[1].defaultButton, QMessageBox::Retry);
    }

    void damagedFileOffersTheNewestBackup()
    {
        StartupFixture f;
        // The store now has 305 entries and yesterday's backup 300, so the count at the end tells
        // which one is open.
        f.BackUpThenAdd(5);
        QVERIFY(DamageIndexPage(f.DbPath(), u"TaskLog.DAT.Span"_s));
        // Read before the start, to show later that the file put aside is the damaged one, byte
        // for byte.
        const QByteArray damaged = FileBytes(f.DbPath());
        ModalWatcher boxes;
        // Yes accepts the restore; Ok closes the box that tells where the damaged file went.
        boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));

        QVERIFY(OpenStoreAtStartup(f.context));

        QCOMPARE(boxes.Seen().size(), 2);
        const SeenBox question = boxes.Seen()[0];
        QCOMPARE(question.defaultButton, QMessageBox::No);
        QVERIFY2(question.text.contains(f.NativeDbPath()) && question.text.contains(u"damaged"_s),
            qPrintable(question.text));
        // The store's own name with the held time, 10 February 2026 at 09:00:00, added.
        const QString aside = f.DbPath() + u".damaged-20260210-090000"_s;
        QVERIFY2(boxes.Seen()[1].text.contains(QDir::toNativeSeparators(aside)), qPrintable(boxes.Seen()[1].text));
        QCOMPARE(FileBytes(aside), damaged);
        QCOMPARE(f.Entries(), 300); // the backup's, without the 5 added after it
    }

    // A store cut to zero bytes beside its backups lost its contents: the newest copy is offered,
    // where an empty store used to be made without a word.
    void zeroLengthStoreOffersTheNewestBackup()
    {
        StartupFixture f;
        // Nothing is added after the backup, so the restored store has the full 300.
        f.BackUpThenAdd(0);
        QVERIFY(QFile::resize(f.DbPath(), 0));
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(QMessageBox::Yes));
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));

        QVERIFY(OpenStoreAtStartup(f.context));

        QCOMPARE(boxes.Seen().size(), 2);
        const QString question = boxes.Seen()[0].text;
        QVERIFY2(question.contains(f.NativeDbPath()) && question.contains(u"the file is empty (0 bytes)"_s),
            qPrintable(question));
        QCOMPARE(f.Entries(), 300);
        QVERIFY(QFile::exists(f.DbPath() + u".damaged-20260210-090000"_s));
    }

    // Today's backup is taken, but the last session ended with the store open: the file is checked.
    void damagedFileKeptWhenTheUserSaysNo()
    {
        StartupFixture f;
        { // today's backup
            TVelorinDataBase db(UniqueConnectionName());
            db.Session().OpenSession(f.app.Path());
            db.Session().BackUpIfDue();
        }
        LeaveSessionUnclosed(f.app.Path());
        QVERIFY(DamageIndexPage(f.DbPath(), u"TaskLog.DAT.Span"_s));
        const QByteArray damaged = FileBytes(f.DbPath());
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(QMessageBox::No));

        // Refusing the restore ends the start and leaves the file as it was, with no copy put
        // aside.
        QVERIFY(!OpenStoreAtStartup(f.context));
        QCOMPARE(FileBytes(f.DbPath()), damaged);
        QCOMPARE(QDir(f.app.File(u"DATA"_s)).entryList({ u"*damaged*"_s }), QStringList());
    }

    void damagedFileWithoutBackupIsReported()
    {
        StartupFixture f;
        QVERIFY(DamageIndexPage(f.DbPath(), u"TaskLog.DAT.Span"_s));
        ModalWatcher boxes;
        // With no backup to offer there is no question, just a report to close.
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));

        QVERIFY(!OpenStoreAtStartup(f.context));
        QCOMPARE(boxes.Seen().size(), 1);
        QCOMPARE(boxes.Seen()[0].icon, QMessageBox::Critical);
        QVERIFY2(boxes.Seen()[0].text.contains(f.NativeDbPath()) && boxes.Seen()[0].text.contains(u"no backup"_s),
            qPrintable(boxes.Seen()[0].text));
    }

    void oversizedFilesAreNamed()
    {
        StartupFixture f(u"ENU"_s, 0);
        // Differs from the language of the loaded translation, so the check for ENU.txt below
        // shows that the file is chosen by this code.
        f.context.LanguageCode = u"KOR"_s;
        // One byte over the limit, the smallest size that must be reported.
        f.app.Write(u"SETUP/setup.ini"_s, QByteArray(MaxTextFileBytes + 1, ';'));
        f.app.Write(u"LANGUAGE/KOR.txt"_s, QByteArray(MaxTextFileBytes + 1, ';'));
        ModalWatcher boxes;
        // A single box names both files.
        boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));

        ReportOversizedFiles(f.context);

        QCOMPARE(boxes.Seen().size(), 1);
        const QString text = boxes.Seen()[0].text;
        QVERIFY2(text.contains(QDir::toNativeSeparators(f.app.File(u"SETUP/setup.ini"_s)))
                && text.contains(QDir::toNativeSeparators(f.app.File(u"LANGUAGE/KOR.txt"_s)))
                && !text.contains(u"ENU.txt"_s),
            qPrintable(text));
    }

    // A data folder that cannot be made: the box names it and the reason, and the failed start
    // writes no autostart entry.
    void folderThatCannotBeMadeIsNamed()
    {
        TempAppFolder app;
        QTemporaryDir config;
        // The variable outlives this folder, which goes at the end of the test, so the later tests
        // that make a window set it anew.
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        app.Write(u"blocked"_s, QByteArray());
        AppFolders folders = FoldersBeside(app.Path());
        // The program then tries to make blocked/DATA below a file, which the system refuses with
        // the reason the box must quote.
        folders.DataRoot = app.File(u"blocked"_s); // a file where a folder should be
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(QMessageBox::Cancel));

        TVelorinDataBase db(UniqueConnectionName());
        TfrmMain window(db, folders);

        QVERIFY(!window.StoreOpened());
        QCOMPARE(boxes.Seen().size(), 1);
        const QString text = boxes.Seen()[0].text;
        QVERIFY2(
            text.contains(QDir::toNativeSeparators(app.File(u"blocked/DATA"_s))) && text.contains(u"Not a directory"_s),
            qPrintable(text));
        // The configuration folder is new and empty, so an entry found here could come only from
        // this window.
        QVERIFY(!QFile::exists(Autostart::EntryPath()));
    }

    // A store closed normally after today's backup is not checked at its open; the check that
    // follows the window's show finds the damage and offers the restore at once.
    void damageFoundAfterTheShowOffersTheRestore_data()
    {
        // QFETCH must name the same type as the column.
        QTest::addColumn<QMessageBox::StandardButton>("answer");
        QTest::newRow("restored") << QMessageBox::Yes;
        QTest::newRow("kept as it is") << QMessageBox::No;
    }

    void damageFoundAfterTheShowOffersTheRestore()
    {
        QFETCH(QMessageBox::StandardButton, answer);
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        StartupFixture f;
        f.BackUpThenAdd(5); // yesterday's backup, then 5 entries more
        {
            TVelorinDataBase db(UniqueConnectionName());
            db.Session().OpenSession(f.app.Path());
            // The newest backup now has all 305 entries, while yesterday's has 300.
            db.Session().BackUpIfDue(); // today's: the next open does not check the file
        }
        QVERIFY(DamageIndexPage(f.DbPath(), u"TaskLog.DAT.Span"_s));
        const QByteArray damaged = FileBytes(f.DbPath());

        TfrmMain window(f.dataBase, f.app.Path());
        QVERIFY(window.StoreOpened());
        // Made by the window's constructor, but the check itself waits for the show, which leaves
        // time to attach the spy.
        auto* check = window.findChild<BackgroundCheck*>(u"storeCheck"_s);
        QVERIFY(check);
        QSignalSpy finished(check, &BackgroundCheck::Finished);
        ModalWatcher boxes;
        boxes.Expect(ModalWatcher::Click(answer));
        // Only a restore is followed by a second box; after No this answer would stay pending.
        if (answer == QMessageBox::Yes)
            boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
        window.show();
        // Runs the event loop in which the check ends and its boxes are answered. Pending() at 0
        // then shows that none of the expected boxes is missing.
        QVERIFY(finished.wait(20000));

        QCOMPARE(boxes.Pending(), 0);
        const QString question = boxes.Seen()[0].text;
        QVERIFY2(question.contains(f.NativeDbPath()) && question.contains(u"damage"_s), qPrintable(question));
        // Open after either answer: a No here keeps the running program on its store, where a No
        // at the start would end it.
        QVERIFY(f.dataBase.Session().IsOpen());
        const QStringList aside = QDir(f.app.File(u"DATA"_s)).entryList({ u"*damaged*"_s });
        if (answer == QMessageBox::No) {
            QCOMPARE(aside, QStringList());
            QCOMPARE(FileBytes(f.DbPath()), damaged);
            return;
        }
        QCOMPARE(aside, QStringList{ u"Velorin.db.damaged-20260210-090000"_s });
        QCOMPARE(f.Entries(), 305); // today's copy
    }

    // The open already read the whole file (the day's first start): it is not read a second time.
    void checkedOpenIsNotCheckedAgain()
    {
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(config.path()));
        // The fixture takes no backup, so this open is the day's first and reads the file through.
        StartupFixture f(u"ENU"_s, 3);
        TfrmMain window(f.dataBase, f.app.Path());
        QVERIFY(window.StoreOpened());
        QVERIFY(f.dataBase.Session().CheckedAtOpen());
        // The window makes no check object at all when the open has done the work.
        QVERIFY(!window.findChild<BackgroundCheck*>(u"storeCheck"_s));
    }

    void startTakesTheDaysBackup()
    {
        StartupFixture f(u"ENU"_s, 3);
        QVERIFY(OpenStoreAtStartup(f.context));
        // The name carries the held clock's date and time.
        QCOMPARE(f.dataBase.Session().NewestBackup(), f.app.File(u"DATA/backup/Velorin-20260210-090000.db"_s));
    }
};

QTEST_MAIN(StartupStoreTest)
#include "StartupStoreTest.moc"
