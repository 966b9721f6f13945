// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Opening the database at start-up (locks, damaged files) and its backups.
#include "support/FakeClock.h"
#include "support/StoreFaults.h"
#include "support/StoreTestKit.h"

#include "core/store/Backup.h"
#include "core/store/StoreError.h"
#include "core/store/uDataBase.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// A store on disk with a project, a task and enough entries for its indexes to span many pages.
struct FilledStore {
    // In a new store the first project and the first task both get code 1, and Add writes its
    // entries under those codes.
    explicit FilledStore(int entries = 400)
    {
        store.db().InsertCategory(u"Alpha"_s, u"clBlack"_s);
        store.db().InsertTaskList(u"Write"_s, 1);
        store.db().Session().UpgradeTables(); // the listing indexes
        Add(entries);
    }

    // The running number in added carries over between calls, so entries start one hour apart and
    // do not overlap, however many calls made them. After Add(400) the next entry is number 400,
    // which starts 400 hours after 1 January 08:00, at midnight on 18 January.
    void Add(int entries)
    {
        for (int i = 0; i < entries; ++i, ++added) {
            const QDateTime start = At(2026, 1, 1, 8).addSecs(qint64(added) * 3600);
            store.db().InsertTaskLog(1, 1, start, start.addSecs(600));
        }
    }

    // Reads through the store's own session, so the store has to be open; tests that closed it
    // call Reopen first.
    int Count() { return ColumnOf(store.db(), u"Select count(*) From \"TaskLog.DAT\""_s).value(0).toInt(); }
    QString DbPath() const { return store.app().File(u"DATA/Velorin.db"_s); }

    StoreUnderTest store;
    int added = 0;
};

// An empty message stands for an open that succeeded. The kind is then Other, so a test that
// expects Locked or Damaged also fails when nothing was thrown.
struct OpenFailure {
    QString message;
    StoreError::Kind kind = StoreError::Kind::Other;
};

// Turns the exception into a value the tests can compare. On success the session stays open for
// the caller, which goes on to use it; an exception other than StoreError passes through and fails
// the test.
OpenFailure FailureOfOpen(TVelorinDataBase& db, const QString& appPath)
{
    try {
        db.Session().OpenSession(appPath);
    } catch (const StoreError& error) {
        return { error.Message(), error.ErrorKind() };
    }
    return {};
}

// Keeps the order of Backup::Copies, which the tests rely on: they compare whole lists, oldest
// copy first.
QStringList CopyNames(const QString& dbPath)
{
    QStringList names;
    for (const QString& copy : Backup::Copies(dbPath))
        names << QFileInfo(copy).fileName();
    return names;
}

} // namespace

// Most tests fill a store, close it, change its file or the clock, and then open the same folder
// through a second TVelorinDataBase with a connection name of its own. Where dates matter, the
// FakeClock is made before the store, so that the store's first actions already see the set time.
// Expected names of copies follow from that time: 08:00 on 2 May 2026 gives
// Velorin-20260502-080000.db.
class OpenAndBackupTest : public QObject {
    Q_OBJECT

private slots:
    void lockOutlastingTheWaitIsReportedWithTheFile()
    {
        FilledStore filled(0);
        // The store's own session is closed first, so that the only lock the second session meets
        // is the one held by LockHolder.
        filled.store.Close();
        LockHolder other(filled.DbPath());
        TVelorinDataBase db(UniqueConnectionName());
        // The lock is held until Release below, so the whole wait is spent; 100 ms keeps the test
        // short.
        db.Session().SetStartupWaitMs(100);

        const OpenFailure failure = FailureOfOpen(db, filled.store.app().Path());
        QCOMPARE(failure.kind, StoreError::Kind::Locked);
        QVERIFY2(failure.message.contains(QDir::toNativeSeparators(filled.DbPath()))
                && failure.message.contains(u"database is locked"_s),
            qPrintable(failure.message));
        QVERIFY(!db.Session().IsOpen());

        other.Release();
        // The same object is used again: a failed open has to leave the session fit for another
        // try. If this one threw, the exception would end the test as failed.
        db.Session().OpenSession(filled.store.app().Path()); // Retry
        QVERIFY(db.Session().IsOpen());
    }

    // Handing the page cache back leaves the session reading and writing; a closed one ignores it.
    void releasedCacheKeepsTheSession()
    {
        FilledStore filled;
        filled.store.db().Session().ReleaseCache();
        QCOMPARE(filled.Count(), 400);
        filled.Add(1);
        QCOMPARE(filled.Count(), 401);
        TVelorinDataBase closed(UniqueConnectionName());
        closed.Session().ReleaseCache();
        QVERIFY(!closed.Session().IsOpen());
    }

    void lockReleasedWithinTheWaitIsWaitedOut()
    {
        FilledStore filled(0);
        filled.store.Close();
        LockHolder other(filled.DbPath());
        other.ReleaseAfter(300);
        TVelorinDataBase db(UniqueConnectionName());
        // The wait is far longer than the 300 ms for which the lock is held, so a slow machine
        // does not make the test fail.
        db.Session().SetStartupWaitMs(10000);
        db.Session().OpenSession(filled.store.app().Path());
        QVERIFY(db.Session().IsOpen());
    }

    void damagedFileIsReportedAsDamaged_data()
    {
        QTest::addColumn<QString>("damage");
        QTest::newRow("an index page overwritten") << u"index"_s;
        QTest::newRow("not a database at all") << u"junk"_s;
    }

    void damagedFileIsReportedAsDamaged()
    {
        QFETCH(QString, damage);
        FilledStore filled;
        // Closed before the damage is done, so that no open session can write to the file
        // afterwards or hold pages read from it earlier.
        filled.store.Close();
        if (damage == u"index")
            QVERIFY(DamageIndexPage(filled.DbPath(), u"TaskLog.DAT.Span"_s));
        else
            filled.store.app().Write(u"DATA/Velorin.db"_s, QByteArray(8192, 'x'));
        // Taken after the damage and before the open, to show at the end that the failed open
        // changed no byte of the file.
        const QByteArray damaged = FileBytes(filled.DbPath());

        TVelorinDataBase db(UniqueConnectionName());
        const OpenFailure failure = FailureOfOpen(db, filled.store.app().Path());
        QCOMPARE(failure.kind, StoreError::Kind::Damaged);
        QVERIFY2(failure.message.contains(QDir::toNativeSeparators(filled.DbPath())), qPrintable(failure.message));
        QVERIFY(!db.Session().IsOpen());
        QCOMPARE(FileBytes(filled.DbPath()), damaged); // reported, not touched
    }

    // A file that lost its contents where backups of the store exist is damage, not a new store;
    // without backups, or without a file, it is a first start.
    void storeThatLostItsTablesIsDamaged_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<bool>("backedUp");
        QTest::addColumn<QString>("reason");
        QTest::newRow("zero bytes beside a backup") << u"empty"_s << true << u"the file is empty (0 bytes)"_s;
        QTest::newRow("another table only, beside a backup")
            << u"foreign"_s << true << u"lacks the tables \"Category.DAT\", \"TaskList.DAT\", \"TaskLog.DAT\""_s;
        // An empty reason marks the rows in which the open has to succeed and make a new store.
        QTest::newRow("zero bytes, never backed up") << u"empty"_s << false << QString();
        QTest::newRow("no file beside a backup") << u"none"_s << true << QString();
    }

    void storeThatLostItsTablesIsDamaged()
    {
        QFETCH(QString, file);
        QFETCH(bool, backedUp);
        QFETCH(QString, reason);
        FakeClock clock(At(2026, 5, 1, 8));
        FilledStore filled(5);
        // The copy is dated 1 May and the store is opened on 2 May, so the backup that counts as
        // evidence is from an earlier day.
        if (backedUp)
            filled.store.db().Session().BackUpIfDue();
        filled.store.Close();
        QFile::remove(filled.DbPath());
        if (file == u"empty")
            filled.store.app().Write(u"DATA/Velorin.db"_s, QByteArray());
        if (file == u"foreign") {
            // A named connection of its own, made outside the store's classes, gives a valid
            // SQLite file that has none of the store's tables. That is a different case from a
            // file that is empty or unreadable.
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"foreign"_s);
            other.setDatabaseName(filled.DbPath());
            QVERIFY(other.open());
            QVERIFY(QSqlQuery(other).exec(u"Create Table Notes (Text)"_s));
            other.close();
        }
        const QByteArray before = FileBytes(filled.DbPath());

        clock.Set(At(2026, 5, 2, 8));
        TVelorinDataBase db(UniqueConnectionName());
        const OpenFailure failure = FailureOfOpen(db, filled.store.app().Path());
        // Qt wants no QSqlDatabase object of a connection left when it is removed. The one above
        // ended with its block, so this has to stay outside it; for rows that made no such
        // connection the call does nothing.
        QSqlDatabase::removeDatabase(u"foreign"_s);
        if (reason.isEmpty()) {
            QVERIFY2(failure.message.isEmpty(), qPrintable(failure.message));
            QVERIFY(db.GetTaskName(1).isEmpty()); // a new store: its tables are made, empty
            return;
        }
        QCOMPARE(failure.kind, StoreError::Kind::Damaged);
        // The message has to give the user three things: which file is meant, what is wrong with
        // it, and the folder where the backups are.
        QVERIFY2(failure.message.contains(QDir::toNativeSeparators(filled.DbPath())) && failure.message.contains(reason)
                && failure.message.contains(QDir::toNativeSeparators(Backup::FolderOf(filled.DbPath()))),
            qPrintable(failure.message));
        QCOMPARE(FileBytes(filled.DbPath()), before); // no table was made in it
    }

    // The store emptied after its copies were taken: each day's copy is of the empty store, and
    // the last copy with the entries outlives the seven kept until the store holds as many again.
    void lastFullerCopyOutlivesAnEmptiedStore()
    {
        FakeClock clock(At(2026, 5, 1, 8));
        FilledStore filled(30);
        filled.store.db().Session().BackUpIfDue();
        clock.Set(At(2026, 5, 2, 8));
        filled.Add(10);
        filled.store.db().Session().BackUpIfDue(); // the last copy with entries: 40 of them
        // Only the entries go. The file stays a sound database with its tables, so the following
        // backups succeed and are copies of a store without entries.
        QVERIFY(ExecSql(filled.store.db(), u"Delete From \"TaskLog.DAT\""_s));
        for (int day = 3; day <= 12; ++day) {
            clock.Set(At(2026, 5, day, 8));
            filled.store.db().Session().BackUpIfDue();
        }
        // Twelve copies were taken, on 1 to 12 May. The seven newest, 6 to 12 May, stay by count;
        // that of 2 May stays because its 40 entries are more than the store now has. The copy of
        // 1 May also has entries, 30 of them, but only the last fuller one is kept.
        QStringList expected{ u"Velorin-20260502-080000.db"_s };
        for (int day = 6; day <= 12; ++day)
            expected << u"Velorin-202605%1-080000.db"_s.arg(day, 2, 10, QLatin1Char('0'));
        QCOMPARE(CopyNames(filled.DbPath()), expected);

        filled.Add(41); // more than the kept copy holds: it goes with the next day's pruning
        clock.Set(At(2026, 5, 13, 8));
        filled.store.db().Session().BackUpIfDue();
        // The store now has 41 entries against the 40 in the copy of 2 May, so that copy has lost
        // its reason to stay. What is left is the plain seven, 7 to 13 May.
        QCOMPARE(CopyNames(filled.DbPath()).first(), u"Velorin-20260507-080000.db"_s);
        QCOMPARE(CopyNames(filled.DbPath()).size(), Backup::KeptCopies);
    }

    // The whole file is read at open only before the day's first backup or after a session that
    // never closed the store; other opens leave a damaged page to the commands that meet it.
    void damageIsLookedForAtOpenOnlyWhenDue_data()
    {
        QTest::addColumn<bool>("backupToday");
        QTest::addColumn<bool>("leftOpen");
        QTest::addColumn<bool>("checked");
        QTest::newRow("the day's first open") << false << false << true;
        QTest::newRow("the day's first open after a crash") << false << true << true;
        QTest::newRow("a crash after today's backup") << true << true << true;
        QTest::newRow("closed cleanly after today's backup") << true << false << false;
    }

    void damageIsLookedForAtOpenOnlyWhenDue()
    {
        QFETCH(bool, backupToday);
        QFETCH(bool, leftOpen);
        QFETCH(bool, checked);
        FakeClock clock(At(2026, 5, 1, 8));
        FilledStore filled;
        // Dates the backup to the day before the open at 09:00 on 1 May, so that a backup is due
        // again by then. Without this step the backup is dated 08:00 on 1 May and none is due.
        if (!backupToday)
            clock.Set(At(2026, 4, 30, 8));
        filled.store.db().Session().BackUpIfDue();
        clock.Set(At(2026, 5, 1, 9));
        filled.store.Close();
        if (leftOpen)
            LeaveSessionUnclosed(filled.store.app().Path());
        // Damaged only after the backup and the sessions above, so that the open under test is the
        // first to meet the bad page.
        QVERIFY(DamageIndexPage(filled.DbPath(), u"TaskLog.DAT.Span"_s));

        TVelorinDataBase db(UniqueConnectionName());
        const OpenFailure failure = FailureOfOpen(db, filled.store.app().Path());
        QCOMPARE(failure.kind == StoreError::Kind::Damaged, checked);
        // An open that finds the damage has to leave the session closed; one that does not look
        // for it has to leave it open for the read below.
        QCOMPARE(db.Session().IsOpen(), !checked);
        if (checked)
            return;
        StoreError::Kind readKind = StoreError::Kind::Other;
        try {
            // The result is dropped, as only the error matters. If the read went through, readKind
            // would stay Other and the comparison below would fail.
            db.TaskLogsStartingFrom(At(2026, 1, 1));
        } catch (const StoreError& error) {
            readKind = error.ErrorKind();
        }
        QCOMPARE(readKind, StoreError::Kind::Damaged); // the history's read meets the page
    }

    void restorePutsTheNewestBackBesideTheDamagedFile()
    {
        FakeClock clock(At(2026, 3, 1, 9));
        FilledStore filled(50);
        filled.store.db().Session().BackUpIfDue();
        clock.Set(At(2026, 3, 2, 9));
        filled.Add(10);
        filled.store.db().Session().BackUpIfDue(); // the newest: 60 entries
        // These 300 entries are in no backup. The count at the end therefore tells the sources
        // apart: 360 would be the damaged file, 50 the older copy, and 60 is the newest copy.
        filled.Add(300);
        filled.store.Close();
        QVERIFY(DamageIndexPage(filled.DbPath(), u"TaskLog.DAT.Span"_s));
        // A file in the same folder that does not belong to the database, to show that the restore
        // leaves it alone.
        filled.store.app().Write(u"DATA/notes.txt"_s, "the user's own file");
        const QByteArray damaged = FileBytes(filled.DbPath());

        // This time becomes the suffix of the file put aside, damaged-20260303-093000, so it has
        // to be set before the restore.
        clock.Set(At(2026, 3, 3, 9, 30));
        TVelorinDataBase db(UniqueConnectionName());
        // The restore is called on the session whose open has just failed, with no path given; it
        // works on the file that open was for.
        QCOMPARE(FailureOfOpen(db, filled.store.app().Path()).kind, StoreError::Kind::Damaged);
        // Written after the failed open, so that the open cannot act on it. The journal has to
        // move away with its database: SQLite could take one left under the old name for the
        // restored file's and roll its pages back into it.
        filled.store.app().Write(u"DATA/Velorin.db-journal"_s, "a journal left by the damaged file");
        const QString aside = db.Session().RestoreNewestBackup();

        QCOMPARE(aside, filled.DbPath() + u".damaged-20260303-093000"_s);
        QCOMPARE(FileBytes(aside), damaged);
        QCOMPARE(FileBytes(aside + u"-journal"_s), QByteArray("a journal left by the damaged file"));
        QVERIFY(!QFile::exists(filled.DbPath() + u"-journal"_s));
        QCOMPARE(FileBytes(filled.store.app().File(u"DATA/notes.txt"_s)), QByteArray("the user's own file"));
        QCOMPARE(CopyNames(filled.DbPath()).size(), 2); // the backups stay
        filled.store.Reopen();
        QCOMPARE(filled.Count(), 60);
    }

    // A backup taken as midnight passes is the copy of the day it was found due on.
    void backupAsMidnightPassesKeepsItsDay()
    {
        FakeClock clock(At(2026, 5, 1, 8));
        StoreUnderTest store;
        clock.Set(At(2026, 5, 1, 23, 59, 59, 999));
        // The clock moves on with each reading, from the last millisecond of 1 May. If the backup
        // read the time again for the file name after finding itself due, the copy would be dated
        // 2 May.
        clock.StepEveryRead(1);
        store.db().Session().BackUpIfDue();
        const QStringList copies = Backup::Copies(store.app().File(u"DATA/Velorin.db"_s));
        QCOMPARE(copies.size(), 1);
        QCOMPARE(Backup::TakenAt(copies.first()).date(), QDate(2026, 5, 1));
    }

    void oneBackupADayAndTheLastSevenKept()
    {
        FakeClock clock(At(2026, 5, 1, 8));
        StoreUnderTest store;
        const QString dbPath = store.app().File(u"DATA/Velorin.db"_s);
        // Twenty calls on ten days. The one at 17:00 finds the copy of 08:00 and makes none, so
        // every expected name ends in 080000; of the ten copies those of 1 to 3 May are pruned,
        // leaving 4 to 10 May.
        for (int day = 1; day <= 10; ++day) {
            clock.Set(At(2026, 5, day, 8));
            store.db().Session().BackUpIfDue();
            clock.Set(At(2026, 5, day, 17));
            store.db().Session().BackUpIfDue();
        }
        QStringList expected;
        for (int day = 4; day <= 10; ++day)
            expected << u"Velorin-202605%1-080000.db"_s.arg(day, 2, 10, QLatin1Char('0'));
        QCOMPARE(CopyNames(dbPath), expected);
        // A copy is written under a .partial name and renamed when complete, so none of these may
        // be left behind.
        QVERIFY(QDir(Backup::FolderOf(dbPath)).entryList({ u"*.partial"_s }).isEmpty());
    }

    void damagedFileIsNotBackedUp()
    {
        FakeClock clock(At(2026, 5, 1, 8));
        FilledStore filled;
        filled.store.db().Session().BackUpIfDue();
        const QStringList sound = CopyNames(filled.DbPath());
        QVERIFY(DamageIndexPage(filled.DbPath(), u"TaskLog.DAT.Span"_s)); // while the store has it open

        clock.Set(At(2026, 5, 2, 8));
        QString message;
        try {
            // A backup is due on this day. If it went through without an error, message would stay
            // empty and the check below would fail.
            filled.store.db().Session().BackUpIfDue();
        } catch (const StoreError& error) {
            message = error.Message();
            QCOMPARE(error.ErrorKind(), StoreError::Kind::Damaged);
        }
        QVERIFY2(message.contains(QDir::toNativeSeparators(filled.DbPath())), qPrintable(message));
        // Neither a copy of the damaged file was added nor the sound one from the day before
        // removed.
        QCOMPARE(CopyNames(filled.DbPath()), sound);
    }

    // A backup folder that cannot be written: the message says that the day's backup failed and
    // names the folder and the copy, not the half-written file it would have been renamed from.
    void unwritableBackupFolderSaysTheBackupFailed()
    {
        FakeClock clock(At(2026, 5, 1, 8));
        FilledStore filled(5);
        const QString folder = Backup::FolderOf(filled.DbPath());
        ReadOnlyFolder readOnly(folder);
        // Where the folder cannot be made read-only the backup would succeed, and the test would
        // say nothing about the message.
        if (!readOnly.Ready())
            QSKIP("the folder cannot be made read-only here");

        const QString message = StoreErrorOf([&] { filled.store.db().Session().BackUpIfDue(); });
        QVERIFY2(message.startsWith(
                     u"Today's backup of the database %1 failed"_s.arg(QDir::toNativeSeparators(filled.DbPath())))
                && message.contains(
                    u"Velorin-20260501-080000.db in the folder %1"_s.arg(QDir::toNativeSeparators(folder)))
                && !message.contains(u".partial"_s),
            qPrintable(message));
        // A failed backup must not cost the user the session: the store is still open and its
        // entries can be read.
        QCOMPARE(filled.Count(), 5);
    }

    void backupIsAWorkingDatabase()
    {
        FakeClock clock(At(2026, 5, 1, 8));
        FilledStore filled(20);
        filled.store.db().Session().BackUpIfDue(); // while the program has the file open
        const QString copy = Backup::Newest(filled.DbPath());

        TempAppFolder other;
        // The copy is put where a program folder has its database, so it is opened by the same
        // path as any store, its checks included.
        QVERIFY(QFile::copy(copy, other.File(u"DATA/Velorin.db"_s)));
        TVelorinDataBase db(UniqueConnectionName());
        db.Session().OpenSession(other.Path());
        QCOMPARE(ColumnOf(db, u"Select count(*) From \"TaskLog.DAT\""_s).value(0).toInt(), 20);
        QCOMPARE(db.GetTaskName(1), u"Write"_s);
    }

    void upgradeIsPrecededByABackup()
    {
        FakeClock clock(At(2026, 6, 1, 8));
        StoreUnderTest store;
        const QString dbPath = store.app().File(u"DATA/Velorin.db"_s);
        store.db().Session().UpgradeTables();
        QCOMPARE(CopyNames(dbPath), QStringList()); // nothing to upgrade, no copy

        // Puts a three-column task table in place of the one the store made, so that the next
        // UpgradeTables has something to change.
        QVERIFY(ExecSql(store.db(), u"Drop Table \"TaskList.DAT\""_s));
        QVERIFY(ExecSql(store.db(),
            u"Create Table \"TaskList.DAT\" (Code INTEGER PRIMARY KEY AUTOINCREMENT, TaskName VARCHAR(255) NOT NULL, "
            u"CategoryCode INT NOT NULL)"_s));
        store.db().Session().UpgradeTables();
        // The suffix -upgrade tells this copy from a day's backup, which has the date and time
        // alone.
        QCOMPARE(CopyNames(dbPath), QStringList{ u"Velorin-20260601-080000-upgrade.db"_s });

        TempAppFolder other;
        QVERIFY(QFile::copy(Backup::Newest(dbPath), other.File(u"DATA/Velorin.db"_s)));
        TVelorinDataBase copy(UniqueConnectionName());
        copy.Session().OpenSession(other.Path());
        QCOMPARE(ColumnOf(copy, u"Select count(*) From pragma_table_info('TaskList.DAT')"_s).value(0).toInt(), 3);
    }
};

QTEST_GUILESS_MAIN(OpenAndBackupTest)
#include "OpenAndBackupTest.moc"
