// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/AppFolders.h"
#include "core/platform/Autostart.h"
#include "core/platform/Clock.h"
#include "core/platform/InstanceLock.h"
#include "core/platform/SessionBus.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

#include <ctime>

using namespace Qt::StringLiterals;

// Exercises the autostart entry, the choice of data folders, the single-instance lock, the clock
// of time spent asleep and the session-bus lookup against real files and real environment
// variables. initTestCase points the configuration home and the lock folder into one temporary
// folder that the tests share. Qt Test runs the slots in the order declared here, and each _data
// slot fills a table whose rows are then run one by one through the slot of the same name. Because
// the environment and that folder outlive a single test, a test that bends a shared variable or
// leaves an entry behind can change the result of later ones.
class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void asleepIsTheBootClockAheadOfTheMonotonic();
    void noSessionBusIsStartedWhereNoneRuns();
    void autostartEntryWrittenAndRemoved();
    void autostartQuotesTheLauncherPath();
    void autostartErrorsAreIgnored();
    void autostartMerge_data();
    void autostartMerge();
    void autostartUnchangedEntryIsNotWritten();
    void autostartKnowsAnExecThatStartsUs_data();
    void autostartKnowsAnExecThatStartsUs();
    void autostartSwitchOnClearsTheSwitchOff();
    void autostartStateIsWhatTheDesktopDoes_data();
    void autostartStateIsWhatTheDesktopDoes();
    void foldersFollowTheProgramFolder_data();
    void foldersFollowTheProgramFolder();
    void writableFolderIsTriedForReal();
    void installedProgramUsesTheUsersFolders_data();
    void installedProgramUsesTheUsersFolders();
    void secondLockIsRefusedUntilReleased();
    void lockThatCannotBeMadeIsNotTakenAsHeld_data();
    void lockThatCannotBeMadeIsNotTakenAsHeld();
    void lockBesideTheDataRefusesASecond();

private:
    // Holds the config, data, cache, bin and "app dir" folders and the lock files of the tests; it
    // is deleted with its contents when the test object goes.
    QTemporaryDir m_dir;
};

void PlatformTest::initTestCase()
{
    // Autostart::EntryPath() follows this variable, so without it the tests would write and remove
    // the entry in the user's own configuration.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    // Locks made from a name alone land here, so a program already running under the same account
    // cannot disturb the outcomes.
    qputenv("VELORIN_LOCK_DIR", QFile::encodeName(m_dir.path()));
}

void PlatformTest::autostartEntryWrittenAndRemoved()
{
    const QString entry = m_dir.path() + QStringLiteral("/config/autostart/VelorinMain.desktop");
    QCOMPARE(Autostart::EntryPath(), entry);

    // Apply takes the program's folder and adds the launcher's name itself. Neither config nor
    // autostart exists in the temporary folder yet, so both have to be made on the way.
    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
    // The line breaks at both ends pin a whole line: the leading one keeps TryExec= from matching,
    // the trailing one rules out extra arguments.
    QVERIFY2(text.contains(QStringLiteral("\nExec=\"/opt/velorin/VelorinMain\"\n")), qPrintable(text));
    file.close();

    Autostart::Apply(false, QStringLiteral("/opt/velorin"));
    QVERIFY(!QFile::exists(entry));
    Autostart::Apply(false, QStringLiteral("/opt/velorin")); // nothing to remove: no error
}

void PlatformTest::autostartQuotesTheLauncherPath()
{
    // Inside quotes ", `, $ and \ are escaped, and the file format escapes each backslash once more.
    QCOMPARE(Autostart::EntryText(QStringLiteral("/home/a b/100% \"x\"/$y`z\\w/VelorinMain"))
                 .section(QLatin1Char('\n'), 4, 4),
        QStringLiteral("Exec=\"/home/a b/100%% \\\\\"x\\\\\"/\\\\$y\\\\`z\\\\\\\\w/VelorinMain\""));
}

void PlatformTest::autostartErrorsAreIgnored()
{
    // Opening for writing creates an empty file named "blocked", so no autostart folder can be
    // made below it, even for a user whom permissions do not stop.
    QFile blocker(m_dir.path() + QStringLiteral("/blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName())); // a file where a folder should be
    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QVERIFY(!QFile::exists(Autostart::EntryPath()));
    // Later tests reach the entry through EntryPath(), so the usable folder has to be back before
    // they run.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
}

void PlatformTest::autostartMerge_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("merged");
    const QString launcher = QStringLiteral("/opt/velorin/VelorinMain");
    const QString fresh = Autostart::EntryText(launcher);
    // These are the lines a fresh entry has between its header and the GNOME key, in order. Rows
    // below build their expected text from them.
    const QString ownKeys = QStringLiteral("Type=Application\nName=Velorin\nComment=Time tracker\n"
                                           "Exec=\"/opt/velorin/VelorinMain\"\nTryExec=/opt/velorin/VelorinMain\n"
                                           "Icon=velorin\nTerminal=false\n");
    // Ties the literal above to EntryText: if a key is added, renamed or moved there, this check
    // fails first instead of several rows with long differences.
    QVERIFY(fresh.contains(ownKeys));

    QTest::newRow("no entry yet") << QString() << fresh;
    QTest::newRow("our own entry stays as it is") << fresh << fresh;
    // Text without a [Desktop Entry] group has nothing worth keeping, so it is replaced as a
    // whole.
    QTest::newRow("not an entry at all") << QStringLiteral("garbage\n") << fresh;
    // Keys already present keep their place and only Exec changes its value. The two missing keys
    // go to the end of the group, in the order a fresh entry has them.
    QTest::newRow("an older entry gets the new path, TryExec and Icon")
        << QStringLiteral("[Desktop Entry]\nType=Application\nName=Velorin\nComment=Time tracker\n"
                          "Exec=\"/old/VelorinMain\"\nTerminal=false\nX-GNOME-Autostart-enabled=true\n")
        << QStringLiteral("[Desktop Entry]\nType=Application\nName=Velorin\nComment=Time tracker\n"
                          "Exec=\"/opt/velorin/VelorinMain\"\nTerminal=false\nX-GNOME-Autostart-enabled=true\n"
                          "TryExec=/opt/velorin/VelorinMain\nIcon=velorin\n");
    QTest::newRow("switched off with GNOME's key stays off")
        << QString(fresh).replace(QStringLiteral("enabled=true"), QStringLiteral("enabled=false"))
        << QString(fresh).replace(QStringLiteral("enabled=true"), QStringLiteral("enabled=false"));
    QTest::newRow("hidden stays hidden, and the missing GNOME key is added")
        << QStringLiteral("[Desktop Entry]\nHidden=true\nExec=/old/VelorinMain\n")
        << QStringLiteral("[Desktop Entry]\nHidden=true\nExec=\"/opt/velorin/VelorinMain\"\nType=Application\n"
                          "Name=Velorin\nComment=Time tracker\nTryExec=/opt/velorin/VelorinMain\nIcon=velorin\n"
                          "Terminal=false\nX-GNOME-Autostart-enabled=true\n");
    // The expected text is the user's entry followed by our keys, less our own Exec line. The
    // replace removes only that line: the user's Exec goes on with env, and TryExec has no quotes
    // around its path.
    QTest::newRow("a user's Exec through a wrapper that still starts us stays")
        << QStringLiteral("[Desktop Entry]\nExec=env LANG=ko_KR.UTF-8 \"/opt/velorin/VelorinMain\" --x\n")
        << QString(QStringLiteral("[Desktop Entry]\nExec=env LANG=ko_KR.UTF-8 \"/opt/velorin/VelorinMain\" --x\n")
               + ownKeys)
                .replace(QStringLiteral("Exec=\"/opt/velorin/VelorinMain\"\n"), QString())
            + QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    QTest::newRow("a user's unquoted Exec with arguments stays")
        << QStringLiteral("[Desktop Entry]\nExec=/opt/velorin/VelorinMain -platform xcb\nHidden=true\n")
        << QString(
               QStringLiteral("[Desktop Entry]\nExec=/opt/velorin/VelorinMain -platform xcb\nHidden=true\n") + ownKeys)
                .replace(QStringLiteral("Exec=\"/opt/velorin/VelorinMain\"\n"), QString())
            + QStringLiteral("X-GNOME-Autostart-enabled=true\n");
    // The first Exec is rewritten where it stands and the second one is dropped. Missing keys go
    // in before the blank line that ends the group, and the Exec of the action group is left alone
    // because it belongs to another group.
    QTest::newRow("other keys, comments, groups and duplicates")
        << QStringLiteral("# mine\n[Desktop Entry]\nExec=a\nX-KDE-autostart-phase=2\nExec=b\n\n"
                          "[Desktop Action x]\nExec=c\n")
        << QStringLiteral("# mine\n[Desktop Entry]\nExec=\"/opt/velorin/VelorinMain\"\nX-KDE-autostart-phase=2\n"
                          "Type=Application\nName=Velorin\nComment=Time tracker\nTryExec=/opt/velorin/VelorinMain\n"
                          "Icon=velorin\nTerminal=false\nX-GNOME-Autostart-enabled=true\n\n"
                          "[Desktop Action x]\nExec=c\n");
}

void PlatformTest::autostartMerge()
{
    QFETCH(QString, existing);
    QFETCH(QString, merged);
    // With no switch argument given, a switch-off found in the existing text has to survive the
    // merge.
    QCOMPARE(Autostart::MergedEntryText(existing, QStringLiteral("/opt/velorin/VelorinMain")), merged);
}

void PlatformTest::autostartUnchangedEntryIsNotWritten()
{
    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QFile entry(Autostart::EntryPath());
    // ReadWrite gives the write access that setting the time needs without emptying the file;
    // WriteOnly would truncate it, and the second Apply would then have a reason to write.
    QVERIFY(entry.open(QIODevice::ReadWrite));
    // A time one year back makes any rewrite visible at once, with no need to wait until the file
    // system's clock has moved on.
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addYears(-1);
    QVERIFY(entry.setFileTime(longAgo, QFileDevice::FileModificationTime));
    entry.close();

    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QCOMPARE(QFileInfo(Autostart::EntryPath()).lastModified().toUTC(), longAgo);
    Autostart::Apply(true, QStringLiteral("/opt/other")); // a moved app folder is written
    QVERIFY(QFileInfo(Autostart::EntryPath()).lastModified().toUTC() > longAgo);
    // Removes the entry again, so that the tests after this one do not find it.
    Autostart::Apply(false, QStringLiteral("/opt/other"));
}

void PlatformTest::autostartKnowsAnExecThatStartsUs_data()
{
    QTest::addColumn<QString>("exec");
    QTest::addColumn<bool>("startsUs");
    // The launcher at <dir>/app dir/VelorinMain, a link to it at <dir>/bin/velorin, and bin on the PATH.
    const QString launcher = m_dir.path() + u"/app dir/VelorinMain"_s;
    const QString ours = Autostart::EntryText(launcher).section(u'\n', 4, 4).mid(5);
    QTest::newRow("the Exec the program writes") << ours << true;
    QTest::newRow("behind env and with arguments") << u"env QT_SCALE_FACTOR=2 "_s + ours + u" --x"_s << true;
    // The file format writes a blank as \s, so that escape has to be undone before the path is
    // compared.
    QTest::newRow("a blank written as \\s inside quotes")
        << u"\""_s + QString(launcher).replace(u' ', u"\\s"_s) + u"\""_s << true;
    // The link's path differs from the launcher's in every part below the temporary folder, so
    // comparing the text alone would miss it.
    QTest::newRow("through a link") << m_dir.path() + u"/bin/velorin -x"_s << true;
    QTest::newRow("by its name on the PATH") << u"velorin"_s << true;
    // The same file name in another folder is not enough to count as this launcher.
    QTest::newRow("a launcher of another app folder") << u"\"/old/VelorinMain\""_s << false;
    // Without quotes the blank ends the first word: the command becomes "<dir>/app" with the
    // argument "dir/VelorinMain", and neither is the launcher.
    QTest::newRow("the path unquoted, split at its blank") << launcher << false;
    // Here the launcher's path is only a piece of one longer argument to sh, not a word of its
    // own, so it does not count.
    QTest::newRow("inside a shell command") << u"sh -c \"sleep 9; '"_s + launcher + u"'\""_s << false;
}

void PlatformTest::autostartKnowsAnExecThatStartsUs()
{
    QFETCH(QString, exec);
    QFETCH(bool, startsUs);
    const QString launcher = m_dir.path() + u"/app dir/VelorinMain"_s;
    QVERIFY(QDir().mkpath(m_dir.path() + u"/app dir"_s) && QDir().mkpath(m_dir.path() + u"/bin"_s));
    QFile file(launcher);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // A search along the PATH accepts only executable files, so the bare name "velorin" needs this
    // permission on the link's target.
    QVERIFY(file.setPermissions(file.permissions() | QFileDevice::ExeOwner));
    // The result is not checked because the folder is shared by all rows: from the second row on
    // the link already exists and the call returns false.
    QFile::link(launcher, m_dir.path() + u"/bin/velorin"_s);
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(m_dir.path() + u"/bin:"_s) + path);
    const bool starts = Autostart::ExecStartsLauncher(exec, launcher);
    // Put back before the comparison, because a failing QCOMPARE leaves the function at once and
    // the changed PATH would stay for the tests that follow.
    qputenv("PATH", path);
    QCOMPARE(starts, startsUs);
}

void PlatformTest::autostartSwitchOnClearsTheSwitchOff()
{
    const QString launcher = u"/opt/velorin/VelorinMain"_s;
    const QString fresh = Autostart::EntryText(launcher);
    QString off = QString(fresh).replace(u"enabled=true"_s, u"enabled=false"_s);
    QCOMPARE(Autostart::MergedEntryText(off, launcher, Autostart::Switch::On), fresh);
    // The first line break ends the header, so both keys are inserted as the first ones of the
    // group. The entry is now switched off in two ways at once.
    off.insert(off.indexOf(u'\n') + 1, u"Hidden=true\nX-KDE-autostart-phase=2\n"_s);
    // Switching on has to drop Hidden and turn the GNOME key back to true, while the unrelated KDE
    // key keeps its place right below the header.
    QCOMPARE(Autostart::MergedEntryText(off, launcher, Autostart::Switch::On),
        QString(fresh).insert(fresh.indexOf(u'\n') + 1, u"X-KDE-autostart-phase=2\n"_s));
}

void PlatformTest::autostartStateIsWhatTheDesktopDoes_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("state");
    const QString fresh = Autostart::EntryText(u"/opt/velorin/VelorinMain"_s);
    // An empty text makes the test write no file at all, which is different from a file with
    // unusable content.
    QTest::newRow("no entry") << QString() << int(Autostart::State::Missing);
    QTest::newRow("our entry") << fresh << int(Autostart::State::On);
    QTest::newRow("Hidden=false") << fresh + u"Hidden=false\n"_s << int(Autostart::State::On);
    QTest::newRow("Hidden=true") << fresh + u"Hidden=true\n"_s << int(Autostart::State::SwitchedOff);
    QTest::newRow("GNOME's switch-off") << QString(fresh).replace(u"enabled=true"_s, u"enabled=false"_s)
                                        << int(Autostart::State::SwitchedOff);
    // The file exists but the desktop can start nothing from it, so it is reported as SwitchedOff
    // and not as Missing.
    QTest::newRow("not a desktop entry") << u"garbage\n"_s << int(Autostart::State::SwitchedOff);
}

void PlatformTest::autostartStateIsWhatTheDesktopDoes()
{
    QFETCH(QString, entry);
    QFETCH(int, state);
    // Clears what an earlier test or row may have left, or the "no entry" row would read a stale
    // file.
    QFile::remove(Autostart::EntryPath());
    if (!entry.isEmpty()) {
        QVERIFY(QDir().mkpath(QFileInfo(Autostart::EntryPath()).absolutePath()));
        // The block ends before EntryState() reads: QFile buffers what is written, and its
        // destructor flushes and closes the file.
        QFile file(Autostart::EntryPath());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(entry.toUtf8());
    }
    QCOMPARE(int(Autostart::EntryState()), state);
    QFile::remove(Autostart::EntryPath());
}

void PlatformTest::foldersFollowTheProgramFolder_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QStringList>("roots");
    const QString user = m_dir.path();
    QTest::newRow("writable: beside the program") << true << QStringList{ u"/opt/v"_s, u"/opt/v"_s, u"/opt/v"_s };
    // The roots are listed as data, setup and temporary files. The middle one comes from the
    // configuration home set in initTestCase, the other two from the variables the test sets
    // itself.
    QTest::newRow("read-only: the user's folders")
        << false << QStringList{ user + u"/data/velorin"_s, user + u"/config/velorin"_s, user + u"/cache/velorin"_s };
}

void PlatformTest::foldersFollowTheProgramFolder()
{
    QFETCH(bool, writable);
    QFETCH(QStringList, roots);
    // This and the cache folder below stay set for the rest of the run, so later tests that ask
    // for the user's folders also get paths in the temporary folder.
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + u"/data"_s));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.path() + u"/cache"_s));
    // Whether the folder is writable is passed in, so the row decides it and not the real state of
    // /opt/v on the machine.
    const AppFolders folders = ChooseAppFolders(u"/opt/v"_s, writable);
    QCOMPARE(folders.Program, u"/opt/v"_s);
    QCOMPARE((QStringList{ folders.DataRoot, folders.SetupRoot, folders.TempRoot }), roots);
}

void PlatformTest::writableFolderIsTriedForReal()
{
    QTemporaryDir dir;
    QVERIFY(CanCreateFileIn(dir.path()));
    // entryList leaves out hidden files unless asked, so without QDir::Hidden a leftover probe
    // with a leading dot would go unnoticed.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // the probe is gone
    QVERIFY(!CanCreateFileIn(dir.path() + u"/missing"_s));
    QFile file(dir.path() + u"/file"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(!CanCreateFileIn(file.fileName())); // a file where a folder should be
}

void PlatformTest::installedProgramUsesTheUsersFolders_data()
{
    QTest::addColumn<QString>("folder");
    QTest::addColumn<bool>("installed");
    QTest::newRow("a package's folder") << u"/usr/lib/velorin"_s << true;
    QTest::newRow("installed under /usr/local") << u"/usr/local/lib/velorin"_s << true;
    QTest::newRow("under /opt") << u"/opt/velorin"_s << true;
    // Guards against a plain prefix test: "/optional" starts with "/opt" but is a different
    // folder.
    QTest::newRow("a folder whose name starts like /opt") << u"/optional/velorin"_s << false;
    // Once the dots are resolved this is /home/u/velorin, so the path has to be cleaned before it
    // is judged.
    QTest::newRow("a path that only passes through /opt") << u"/opt/../home/u/velorin"_s << false;
    QTest::newRow("a copied app folder") << u"copy"_s << false;
    QTest::newRow("a writable folder with the installed marker") << u"marked"_s << true;
}

void PlatformTest::installedProgramUsesTheUsersFolders()
{
    QFETCH(QString, folder);
    QFETCH(bool, installed);
    QTemporaryDir dir;
    // Rows with an absolute path are judged by the path alone and nothing is created there. The
    // words "copy" and "marked" ask for a temporary folder, without or with the marker file.
    if (!folder.startsWith(u'/')) {
        if (folder == u"marked"_s) {
            QFile marker(dir.filePath(QLatin1String(InstalledMarkerName)));
            QVERIFY(marker.open(QIODevice::WriteOnly));
        }
        folder = dir.path();
        // Shows that the folder is writable in both cases, so the marker alone makes the
        // difference in the next check.
        QVERIFY(CanCreateFileIn(folder));
        const AppFolders folders = AppFoldersFor(folder);
        // For "copy" the data root is the program's folder, so both sides are true. For "marked"
        // the data goes to the user's folders although the program's folder is writable, so both
        // are false.
        QCOMPARE(folders.DataRoot == folders.Program, !installed);
    }
    QCOMPARE(IsInstalledProgram(folder), installed);
}

void PlatformTest::secondLockIsRefusedUntilReleased()
{
    // Held by pointer so that it can be destroyed, and its lock released, while the second one
    // lives on.
    auto first = std::make_unique<InstanceLock>(QStringLiteral("VelorinTest"));
    QCOMPARE(first->TryAcquire(), InstanceLock::Outcome::Taken);
    InstanceLock second(QStringLiteral("VelorinTest"));
    // Both objects live in one process, so the refusal has to work between two locks and not only
    // between two processes.
    QCOMPARE(second.TryAcquire(), InstanceLock::Outcome::Held);
    first.reset();
    // The object that was refused can try again and succeed; a failed attempt does not use it up.
    QCOMPARE(second.TryAcquire(), InstanceLock::Outcome::Taken);
}

void PlatformTest::lockThatCannotBeMadeIsNotTakenAsHeld_data()
{
    QTest::addColumn<QString>("place");
    QTest::newRow("lock folder missing") << u"missing"_s;
    QTest::newRow("a file where the lock folder should be") << u"file"_s;
    QTest::newRow("the lock file is a folder") << u"lock is a folder"_s;
}

void PlatformTest::lockThatCannotBeMadeIsNotTakenAsHeld()
{
    QFETCH(QString, place);
    QTemporaryDir dir;
    const QString locks = dir.filePath(u"locks"_s);
    if (place == u"file"_s) {
        QFile file(locks);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (place == u"lock is a folder"_s) {
        // A lock's file is its name plus ".lock", so a folder of that name blocks the file while
        // the lock folder itself is fine.
        QVERIFY(QDir().mkpath(locks + u"/VelorinTest.lock"_s));
    }
    qputenv("VELORIN_LOCK_DIR", QFile::encodeName(locks));
    InstanceLock lock(u"VelorinTest"_s);
    // Unavailable has to stay distinct from Held: a caller that mixed them up would believe
    // another instance is running when the lock file merely could not be made.
    QCOMPARE(lock.TryAcquire(), InstanceLock::Outcome::Unavailable);
    // secondLockIsRefusedUntilReleased and others that lock by name need a folder that exists, so
    // the shared one is set again.
    qputenv("VELORIN_LOCK_DIR", QFile::encodeName(m_dir.path()));
}

void PlatformTest::lockBesideTheDataRefusesASecond()
{
    QTemporaryDir dir;
    const QString data = dir.filePath(u"DATA"_s); // made by the first lock
    {
        // The inner block bounds the life of both locks: at its end the first one is released,
        // which the lock taken after the block depends on.
        InstanceLock first = InstanceLock::InFolder(data, u"Velorin"_s);
        QCOMPARE(first.TryAcquire(), InstanceLock::Outcome::Taken);
        QCOMPARE(first.Path(), data + u"/Velorin.lock"_s);
        InstanceLock second = InstanceLock::InFolder(data, u"Velorin"_s);
        QCOMPARE(second.TryAcquire(), InstanceLock::Outcome::Held);
    }
    InstanceLock afterwards = InstanceLock::InFolder(data, u"Velorin"_s);
    QCOMPARE(afterwards.TryAcquire(), InstanceLock::Outcome::Taken);

    QFile file(dir.filePath(u"file"_s));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The parent of DATA is a regular file here, so the folder cannot be made, and the answer has
    // to be Unavailable and not Held.
    InstanceLock nowhere = InstanceLock::InFolder(file.fileName() + u"/DATA"_s, u"Velorin"_s);
    QCOMPARE(nowhere.TryAcquire(), InstanceLock::Outcome::Unavailable);
}

// Nothing sleeps during the test: the reading matches the two clocks' gap read around it, to the
// millisecond either way, and is never negative.
void PlatformTest::asleepIsTheBootClockAheadOfTheMonotonic()
{
    // The boot clock goes on while the machine is suspended and the monotonic clock stops, so
    // their difference is the time spent asleep.
    const auto gapMs = [] {
        timespec boot{};
        timespec awake{};
        clock_gettime(CLOCK_BOOTTIME, &boot);
        clock_gettime(CLOCK_MONOTONIC, &awake);
        // The nanosecond part may be negative and then corrects the seconds: 100 s 200,000,000 ns
        // against 99 s 900,000,000 ns gives 1000 - 700 = 300 ms.
        return (qint64(boot.tv_sec) - awake.tv_sec) * 1000 + (qint64(boot.tv_nsec) - awake.tv_nsec) / 1'000'000;
    };
    const qint64 before = gapMs();
    const qint64 asleep = Clock::AsleepMs();
    const qint64 after = gapMs();
    QVERIFY(asleep >= 0);
    // The clocks are read one after the other, so a gap of zero can come out as -1: boot at
    // 99.9999999 s and awake at 100.0000001 s give -1000 + 999. The margin of 1 ms covers such
    // rounding.
    QVERIFY2(asleep >= std::min(before, after) - 1 && asleep <= std::max(before, after) + 1,
        qPrintable(QStringLiteral("%1 %2 %3").arg(before).arg(asleep).arg(after)));
}

// Without an address and without a socket in the runtime folder, the session bus is not asked for:
// libdbus would start a daemon of its own.
void PlatformTest::noSessionBusIsStartedWhereNoneRuns()
{
    QTemporaryDir runtime;
    const QByteArray address = qgetenv("DBUS_SESSION_BUS_ADDRESS");
    const QByteArray runtimeDir = qgetenv("XDG_RUNTIME_DIR");
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    // A fresh, empty folder holds no bus socket, which closes the second way to find a running bus
    // after the address is unset.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime.path()));
    // Only the result is kept here; the check waits until the environment is restored, because a
    // failing QVERIFY returns at once.
    const bool connected = RunningSessionBus().isConnected();
    qputenv("DBUS_SESSION_BUS_ADDRESS", address);
    qputenv("XDG_RUNTIME_DIR", runtimeDir);
    // qgetenv gives an empty value for an unset variable too, so an address that was not there
    // before is removed again instead of being left set but empty.
    if (address.isEmpty())
        qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    QVERIFY(!connected);
}

// Builds a main() with a QCoreApplication and no GUI, so these tests run without a display.
QTEST_GUILESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
