// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// velorin import: the launcher hands the file to the program, which imports it without a window.
// Run as the user runs it, on the committed fixtures and a store of the test's own.
#include "LauncherRun.h"
#include "core/platform/InstanceLock.h"
#include "support/StoreTestKit.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

namespace {

// The folder is joined in at compile time, so the fixtures are read straight from the source tree.
QString Fixture(const QString& name)
{
    return QStringLiteral(VELORIN_SOURCE_DIR "/tests/core/import/fixtures/") + name;
}

// An unreadable file gives an empty array, which differs from the digest of an empty file, as that
// is 32 bytes long.
QByteArray Digest(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256);
}

// A store with a project, a task and one entry that overlaps an entry of the Hamster fixture,
// in an app folder that holds the launcher and the program beside it.
struct ImportFolder {
    StoreUnderTest store;
    QString launcher;

    ImportFolder()
    {
        store.db().InsertCategory(u"Client Alpha"_s, u"clBlack"_s);
        // The 1 is the id of the category just inserted; the log entry below refers to category
        // and task in the same way, so the order of the three inserts matters.
        store.db().InsertTaskList(u"Design"_s, 1);
        // This quarter of an hour lies within the fixture's entry from 14:00 to 15:00, which gives
        // the one overlap the Hamster preview reports.
        store.db().InsertTaskLog(
            1, 1, QDateTime(QDate(2026, 11, 6), QTime(14, 30)), QDateTime(QDate(2026, 11, 6), QTime(14, 45)));
        // As the window leaves it: the program's layout is complete, so that opening changes nothing.
        store.db().Session().UpgradeTables();
        launcher = CopyLauncherInto(store.app().Path());
        const QString program = store.app().File(u"Velorin"_s);
        // The real program is put beside the launcher, which hands the import to it;
        // VELORIN_APP_DIR has to name the folder it was built in.
        QFile::copy(qEnvironmentVariable("VELORIN_APP_DIR") + u"/Velorin"_s, program);
        QFile::setPermissions(program, QFile::permissions(program) | QFileDevice::ExeOwner);
    }

    LauncherResult Import(const QStringList& arguments) const
    {
        return RunLauncher(launcher, QStringList{ u"import"_s } + arguments);
    }
    // The connection is closed before the file goes, so nothing holds the database open. Rows()
    // needs that connection and can't be used afterwards.
    void RemoveStore()
    {
        store.Close();
        QFile::remove(StoreFile());
    }
    QString StoreFile() const { return store.app().File(u"DATA/Velorin.db"_s); }
    // Includes the entry the constructor stored, so a fresh folder gives 1. The table's name
    // contains a dot and therefore needs the quotes.
    int Rows() { return ColumnOf(store.db(), u"Select Count(*) From \"TaskLog.DAT\""_s).value(0).toInt(); }
    // A folder that doesn't exist lists as empty, so this gives 0 before the first backup.
    qsizetype Backups() const { return QDir(store.app().File(u"DATA/backup"_s)).entryList(QDir::Files).size(); }
};

} // namespace

class CommandImportTest : public QObject {
    Q_OBJECT

private slots:
    void previewsThenImportsOnceOnly_data();
    void previewsThenImportsOnceOnly();
    void refusesWhileTheWindowHoldsALock_data();
    void refusesWhileTheWindowHoldsALock();
    void badFileFailsNamingItAndWritesNothing_data();
    void badFileFailsNamingItAndWritesNothing();
    void damagedStoreIsNamedAndLeftAsItIs();
    void dryRunWithoutAStoreMakesNone();
    void reasonsAreSaidInTheUsersLanguage();
};

void CommandImportTest::previewsThenImportsOnceOnly_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("preview"); // lines the preview holds
    QTest::addColumn<QString>("added");
    QTest::addColumn<int>("rows"); // rows added: an entry across midnight is two
    // Five entries become six rows, since one of them runs across midnight and is stored as two.
    QTest::newRow("hamster") << QStringList{ Fixture(u"hamster.db"_s) }
                             << QStringList{ u"New entries: 5"_s,
                                    u"Overlapping a stored entry, imported all the same: 1"_s,
                                    u"    line 4: Client Alpha / Design, 2026-11-06 14:00:00 - 2026-11-06 15:00:00"_s,
                                    u"Open entries, skipped: 1"_s, u"Tags, dropped: 2"_s }
                             << u"Added 2 projects, 3 tasks and 5 entries."_s << 6;
    // Four entries and five rows, again with one split at midnight. The project is taken from a
    // tag, as the option asks.
    QTest::newRow("timewarrior folder, project from the tag")
        << QStringList{ Fixture(u"timewarrior/data"_s), u"--project-from-tag"_s }
        << QStringList{ u"New projects: 1"_s, u"New entries: 4"_s, u"Unreadable lines, skipped: 1"_s,
               u"Open entries, skipped: 1"_s, u"    2026-11.data, line 4: too few tags"_s,
               u"    2026-11.data, line 2: Café 회의 / Notes, 2026-11-05 09:00:00 - 2026-11-05 10:15:00"_s }
        << u"Added 1 projects, 2 tasks and 4 entries."_s << 5;
}

void CommandImportTest::previewsThenImportsOnceOnly()
{
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, preview);
    QFETCH(QString, added);
    QFETCH(int, rows);
    ImportFolder folder;
    const QByteArray before = Digest(folder.StoreFile());

    // The preview comes first, on the untouched store; the same digest and the absence of a backup
    // show that it wrote nothing.
    const LauncherResult dryRun = folder.Import(arguments + QStringList{ u"--dry-run"_s });
    QCOMPARE(dryRun.exitCode, 0);
    const QStringList lines = dryRun.out.split(u'\n');
    // Whole lines are compared, so "New entries: 5" would not be satisfied by "New entries: 50".
    for (const QString& line : preview)
        QVERIFY2(lines.contains(line), qPrintable(line + u"\n---\n"_s + dryRun.out + dryRun.err));
    QCOMPARE(Digest(folder.StoreFile()), before);
    QCOMPARE(folder.Backups(), 0);

    const LauncherResult imported = folder.Import(arguments);
    QCOMPARE(imported.exitCode, 0);
    QVERIFY2(imported.out.contains(added), qPrintable(imported.out + imported.err));
    // The 1 is the entry stored beforehand: for the Hamster fixture 1 + 6 = 7 rows.
    QCOMPARE(folder.Rows(), 1 + rows);
    QCOMPARE(folder.Backups(), 1);

    const QByteArray full = Digest(folder.StoreFile());
    // A repeated import must recognise its own entries, including those split at midnight. With
    // nothing to add it leaves the file as it is and makes no second backup.
    const LauncherResult again = folder.Import(arguments);
    QCOMPARE(again.exitCode, 0);
    QVERIFY2(again.out.contains(u"New entries: 0\n"_s), qPrintable(again.out));
    QVERIFY2(again.out.endsWith(u"Nothing to add.\n"_s), qPrintable(again.out));
    QCOMPARE(Digest(folder.StoreFile()), full);
    QCOMPARE(folder.Backups(), 1);
}

void CommandImportTest::refusesWhileTheWindowHoldsALock_data()
{
    // One lock is taken per row, so each has to be enough by itself to stop the import.
    QTest::addColumn<QString>("lockFolder");
    QTest::newRow("the user's lock") << u"TEMP"_s; // RunLauncher's VELORIN_LOCK_DIR
    QTest::newRow("the lock beside the data") << u"DATA"_s;
}

void CommandImportTest::refusesWhileTheWindowHoldsALock()
{
    QFETCH(QString, lockFolder);
    ImportFolder folder;
    // The test takes the lock in the window's stead. It must stay in scope until the launcher has
    // finished, or the import would find the way free.
    InstanceLock window = InstanceLock::InFolder(folder.store.app().File(lockFolder), u"Velorin"_s);
    QCOMPARE(window.TryAcquire(), InstanceLock::Outcome::Taken);
    const QByteArray before = Digest(folder.StoreFile());

    const LauncherResult result = folder.Import({ Fixture(u"hamster.db"_s) });
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, u"velorin: Velorin is running: use Import... in its window, or close it first\n"_s);
    QCOMPARE(Digest(folder.StoreFile()), before);
    QCOMPARE(folder.Backups(), 0);
}

void CommandImportTest::badFileFailsNamingItAndWritesNothing_data()
{
    QTest::addColumn<QByteArray>("content"); // none: the file is missing
    QTest::addColumn<QString>("reason");
    // A null array means no file and the empty but non-null one in the next row means a file of
    // zero bytes; the test tells them apart with isNull().
    QTest::newRow("missing") << QByteArray() << u"cannot be read"_s;
    QTest::newRow("empty") << QByteArray("") << u"empty"_s;
    QTest::newRow("of another kind") << QByteArray("Dear diary,\nnothing happened.\n") << u"not a file"_s;
    // The length 16 keeps the zero byte that ends SQLite's signature. With 4080 bytes of filler
    // this makes 4096, a file that looks like a database by its beginning only.
    QTest::newRow("damaged SQLite") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x5a') << u""_s;
}

void CommandImportTest::badFileFailsNamingItAndWritesNothing()
{
    QFETCH(QByteArray, content);
    QFETCH(QString, reason);
    ImportFolder folder;
    // With the store gone beforehand, a program that opened it before reading the source would
    // leave a new one behind.
    folder.RemoveStore();
    const QString file = folder.store.app().File(u"TEMP/source"_s);
    if (!content.isNull())
        folder.store.app().Write(u"TEMP/source"_s, content);

    const LauncherResult result = folder.Import({ file });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(u"velorin: nothing was imported: "_s), qPrintable(result.err));
    QVERIFY2(result.err.contains(file) && result.err.contains(reason), qPrintable(result.err));
    // One line feed means one line: the reason must not spill over several.
    QCOMPARE(result.err.count(u'\n'), 1);
    QCOMPARE(result.out, QString());
    // The file is read first: not even the missing store is made.
    QVERIFY(!QFile::exists(folder.StoreFile()));
}

void CommandImportTest::damagedStoreIsNamedAndLeftAsItIs()
{
    ImportFolder folder;
    folder.store.Close();
    QFile store(folder.StoreFile());
    QVERIFY(store.open(QIODevice::ReadWrite));
    // An SQLite file begins with a header of 100 bytes. It is kept, so the file still passes for a
    // database, and what follows is overwritten up to the old end.
    QVERIFY(store.seek(100));
    QVERIFY(store.write(QByteArray(store.size() - 100, '\x5a')) > 0);
    store.close();
    // Taken after the damage, so the comparison below shows that the program neither repaired nor
    // replaced the file.
    const QByteArray before = Digest(folder.StoreFile());

    const LauncherResult result = folder.Import({ Fixture(u"hamster.db"_s) });
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.err.startsWith(u"velorin: nothing was imported: "_s), qPrintable(result.err));
    QVERIFY2(result.err.contains(folder.StoreFile()), qPrintable(result.err));
    QCOMPARE(Digest(folder.StoreFile()), before);
    QCOMPARE(folder.Backups(), 0);
}

void CommandImportTest::dryRunWithoutAStoreMakesNone()
{
    ImportFolder folder;
    folder.RemoveStore();
    // Without a store there is nothing to compare with, so the fixture's five entries count as
    // new, and counting them must not create the file.
    const LauncherResult dryRun = folder.Import({ Fixture(u"hamster.db"_s), u"--dry-run"_s });
    QCOMPARE(dryRun.exitCode, 0);
    QVERIFY2(dryRun.out.contains(u"New entries: 5\n"_s), qPrintable(dryRun.out + dryRun.err));
    QVERIFY(!QFile::exists(folder.StoreFile()));
}

void CommandImportTest::reasonsAreSaidInTheUsersLanguage()
{
    ImportFolder folder;
    const QString languages = folder.store.app().File(u"LANGUAGE"_s);
    QVERIFY(QDir().mkpath(languages));
    // QFile::copy() doesn't overwrite, so a language file already there has to go first.
    QFile::remove(languages + u"/KOR.txt"_s);
    QVERIFY(QFile::copy(QStringLiteral(VELORIN_SOURCE_DIR "/resources/LANGUAGE/KOR.txt"), languages + u"/KOR.txt"_s));
    QProcessEnvironment korean;
    // LC_ALL outranks LANG and the other LC_ variables, so the tester's own language plays no
    // part.
    korean.insert(u"LC_ALL"_s, u"ko_KR.UTF-8"_s);

    const LauncherResult preview = RunLauncher(folder.launcher,
        { u"import"_s, Fixture(u"timewarrior/data"_s), u"--project-from-tag"_s, u"--dry-run"_s }, korean);
    QCOMPARE(preview.exitCode, 0);
    QVERIFY2(preview.out.split(u'\n').contains(u"    2026-11.data 4번째 줄: 태그가 모자람"_s), qPrintable(preview.out));

    const QString empty = folder.store.app().File(u"TEMP/empty.csv"_s);
    // A file holding nothing but a line feed is reported as empty, just like one of zero bytes.
    folder.store.app().Write(u"TEMP/empty.csv"_s, "\n");
    const LauncherResult failed = RunLauncher(folder.launcher, { u"import"_s, empty }, korean);
    QCOMPARE(failed.exitCode, 1);
    QCOMPARE(failed.err, u"velorin: 아무것도 가져오지 않았습니다: "_s + empty + u" 파일이 비어 있습니다.\n"_s);
}

// Written out in place of a QTEST macro so that the zone is set before the application object
// exists and before a time is converted.
int main(int argc, char** argv)
{
    // The zone the Hamster fixture was written in, for this process and the command it runs.
    qputenv("TZ", "Europe/Berlin");
    // Makes the C library in this process take up the changed variable; a child process reads it
    // from the environment it inherits.
    tzset();
    QCoreApplication app(argc, argv);
    CommandImportTest test;
    return QTest::qExec(&test, argc, argv);
}
#include "CommandImportTest.moc"
