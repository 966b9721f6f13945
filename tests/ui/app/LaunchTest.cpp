// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Starts the built executables as separate processes, each in an app folder of its own.
#include "VelorinConfig.h"
#include "support/TempAppFolder.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTest>

#include <csignal>

#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// A copy of the program and its launcher in a fresh folder without DATA, SETUP or TEMP.
class InstalledCopy {
public:
    // Builds the folder from the files in VELORIN_APP_DIR. Copy errors aren't reported here; they
    // show when a test starts a program that isn't there.
    InstalledCopy()
    {
        const QString built = qEnvironmentVariable("VELORIN_APP_DIR");
        for (const char* name : { "Velorin", "VelorinMain" }) {
            const QString target = m_dir.filePath(QLatin1String(name));
            QFile::copy(built + QLatin1Char('/') + QLatin1String(name), target);
            // Adds the owner's execute bit to whatever mode the copy has, so QProcess can start
            // it.
            QFile::setPermissions(target, QFile::permissions(target) | QFileDevice::ExeOwner);
        }
        // QFile::copy creates no folders, so LANGUAGE has to exist before the text file goes in.
        QDir(m_dir.path()).mkpath(QStringLiteral("LANGUAGE"));
        QFile::copy(built + QStringLiteral("/LANGUAGE/ENU.txt"), m_dir.filePath(QStringLiteral("LANGUAGE/ENU.txt")));
    }
    QString Path() const { return m_dir.path(); }
    QString File(const QString& name) const { return m_dir.filePath(name); }
    // The constructor makes no DATA, so finding it means a started program got as far as setting
    // up its store in this folder.
    bool Touched() const { return QDir(m_dir.path()).exists(QStringLiteral("DATA")); }

private:
    QTemporaryDir m_dir;
};

} // namespace

// Each test starts processes through QProcess and judges them from outside, by exit code, process
// state and the files they leave. InstalledCopy gives a start its own program folder, while the
// lock folder and desktop configuration are shared unless a test chooses otherwise.
class LaunchTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void gateRefuses_data();
    // Qt Test runs these slots in the order of declaration. This one expects no autostart entry in
    // the shared configuration, so it has to stay ahead of the tests that start the launcher with
    // that configuration.
    void gateRefuses();
    void launcherStartsTheProgram();
    void secondInstanceQuietlyEnds();
    void startsAgainAfterBeingKilled();
    void oneInstancePerStoreWhenTheLockCannotBeMade_data();
    void oneInstancePerStoreWhenTheLockCannotBeMade();
    void installedProgramKeepsDataInTheUsersFolders_data();
    void installedProgramKeepsDataInTheUsersFolders();

private:
    // Starts a process with the lock folder (the shared one unless told) and a private desktop
    // configuration.
    QProcess* Start(const QString& program, const QStringList& args, const QString& lockFolder = {});
    static bool WaitUntilRunning(const InstalledCopy& copy, QProcess* process);

    // Lives as long as the test object, so what one test writes under config is still there for
    // the next.
    QTemporaryDir m_shared;
    // Owns the processes; cleanup() ends and deletes them after each test function and data row,
    // also when a check has failed.
    QList<QProcess*> m_processes;
};

void LaunchTest::initTestCase()
{
    QVERIFY2(QFile::exists(qEnvironmentVariable("VELORIN_APP_DIR") + QStringLiteral("/Velorin")),
        "the program must be built before this test");
}

void LaunchTest::cleanup()
{
    for (QProcess* process : m_processes) {
        process->kill();
        // Waits until the process is really gone, so that it can't hold the shared lock when the
        // next test starts. For one that has already ended, both kill and wait return at once.
        process->waitForFinished();
        delete process;
    }
    m_processes.clear();
}

// Returns without waiting for the process to come up; callers follow with WaitUntilRunning() or
// waitForFinished(). The pointer stays valid until cleanup().
QProcess* LaunchTest::Start(const QString& program, const QStringList& args, const QString& lockFolder)
{
    auto* process = new QProcess;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // With the default folder, programs from different copies meet at the same lock, which
    // secondInstanceQuietlyEnds() relies on.
    env.insert(QStringLiteral("VELORIN_LOCK_DIR"), lockFolder.isEmpty() ? m_shared.path() : lockFolder);
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_shared.filePath(QStringLiteral("config")));
    process->setProcessEnvironment(env);
    process->start(program, args);
    m_processes << process;
    return process;
}

// Running means: past the gate and the lock, with the database opened in its own folder.
bool LaunchTest::WaitUntilRunning(const InstalledCopy& copy, QProcess* process)
{
    // Gives up after 400 rounds of 25 ms, about 10 seconds, or as soon as the process ends. The
    // sign is a file, so it proves a start only in a copy where no earlier process has made the
    // database.
    for (int i = 0; i < 400 && process->state() != QProcess::NotRunning; ++i) {
        if (QFile::exists(copy.File(QStringLiteral("DATA/Velorin.db"))))
            return true;
        // Runs the event loop while waiting, which lets QProcess notice that the process has
        // ended.
        QTest::qWait(25);
    }
    return false;
}

void LaunchTest::gateRefuses_data()
{
    QTest::addColumn<QStringList>("args");
    const QString word = QStringLiteral(VELORIN_LAUNCH_WORD);
    QTest::newRow("no argument") << QStringList();
    // Differs from the real word only if that holds a lower-case letter.
    QTest::newRow("word in other case") << QStringList{ word.toUpper() };
    QTest::newRow("word with a letter more") << QStringList{ word + QLatin1Char('x') };
    QTest::newRow("word as second argument") << QStringList{ QStringLiteral("x"), word };
}

void LaunchTest::gateRefuses()
{
    QFETCH(QStringList, args);
    InstalledCopy copy;
    QProcess* process = Start(copy.File(QStringLiteral("Velorin")), args);
    QVERIFY(process->waitForFinished(30000));
    QCOMPARE(process->exitStatus(), QProcess::NormalExit);
    // A refusal ends like a success, with code 0, so the proof lies in the two checks below: no
    // data folder and no autostart entry.
    QCOMPARE(process->exitCode(), 0);
    QVERIFY(!copy.Touched());
    QVERIFY(!QFile::exists(m_shared.filePath(QStringLiteral("config/autostart/VelorinMain.desktop"))));
}

void LaunchTest::launcherStartsTheProgram()
{
    InstalledCopy copy;
    QProcess* process
        = Start(copy.File(QStringLiteral("VelorinMain")), { QStringLiteral("-platform"), QStringLiteral("offscreen") });
    QVERIFY(WaitUntilRunning(copy, process));
    QVERIFY(QDir(copy.Path()).exists(QStringLiteral("SETUP")));
    // Polled, because the entry is written later than the database that WaitUntilRunning() looks
    // for.
    QTRY_VERIFY_WITH_TIMEOUT(
        QFile::exists(m_shared.filePath(QStringLiteral("config/autostart/VelorinMain.desktop"))), 10000);
}

void LaunchTest::secondInstanceQuietlyEnds()
{
    InstalledCopy first;
    QProcess* running = Start(first.File(QStringLiteral("VelorinMain")), {});
    QVERIFY(WaitUntilRunning(first, running));

    // A folder of its own, so the two share no data and only the common lock folder can make the
    // second one give way.
    InstalledCopy second;
    QProcess* again = Start(second.File(QStringLiteral("VelorinMain")), {});
    QVERIFY(again->waitForFinished(30000));
    QCOMPARE(again->exitCode(), 0);
    QVERIFY(!second.Touched());
    QCOMPARE(running->state(), QProcess::Running);
}

void LaunchTest::startsAgainAfterBeingKilled()
{
    InstalledCopy first;
    QProcess* running = Start(first.File(QStringLiteral("VelorinMain")), {});
    QVERIFY(WaitUntilRunning(first, running));
    ::kill(pid_t(running->processId()), SIGKILL);
    // The second start must not overlap the dying process, or it could find the lock still held
    // and end quietly. SIGKILL leaves the program no chance to tidy up, so this tests what a crash
    // leaves behind.
    QVERIFY(running->waitForFinished(10000));

    InstalledCopy second;
    QProcess* again = Start(second.File(QStringLiteral("VelorinMain")), {});
    QVERIFY(WaitUntilRunning(second, again));
}

void LaunchTest::oneInstancePerStoreWhenTheLockCannotBeMade_data()
{
    QTest::addColumn<QString>("place");
    // No branch in the test handles this value: the path is simply never created.
    QTest::newRow("lock folder missing") << QStringLiteral("missing");
    QTest::newRow("a file where the lock folder should be") << QStringLiteral("file");
    QTest::newRow("the lock file is a folder") << QStringLiteral("lock is a folder");
    QTest::newRow("read-only lock folder") << QStringLiteral("read-only");
}

// The second start over the same data ends quietly; the first one goes on.
void LaunchTest::oneInstancePerStoreWhenTheLockCannotBeMade()
{
    QFETCH(QString, place);
    QTemporaryDir parent;
    const QString locks = parent.filePath(QStringLiteral("locks"));
    const QByteArray locksPath = QFile::encodeName(locks);
    bool mounted = false;
    // Declared after parent, so it runs first: the mount is gone and the folder writable again
    // before parent deletes its tree. Where the path doesn't exist, chmod fails without effect.
    auto restore = qScopeGuard([&] {
        if (mounted)
            ::umount(locksPath.constData());
        ::chmod(locksPath.constData(), 0755);
    });
    if (place == QLatin1String("file")) {
        QFile file(locks);
        QVERIFY(file.open(QIODevice::WriteOnly));
    } else if (place == QLatin1String("lock is a folder")) {
        // Puts a folder at the lock file's own path, so the lock folder is usable but the file
        // can't be opened for writing.
        QVERIFY(QDir().mkpath(locks + QStringLiteral("/Velorin.lock")));
    } else if (place == QLatin1String("read-only")) {
        QVERIFY(QDir().mkpath(locks));
        // Root ignores the mode bits, not a read-only mount.
        mounted = ::geteuid() == 0 && ::mount("tmpfs", locksPath.constData(), "tmpfs", MS_RDONLY, "size=64k") == 0;
        if (::geteuid() == 0 && !mounted)
            QSKIP("a read-only file system cannot be mounted here");
        // As root the mount has done the work and chmod isn't called; for other users, mode 0555
        // takes away the right to create files.
        QVERIFY(mounted || ::chmod(locksPath.constData(), 0555) == 0);
    }

    InstalledCopy copy;
    QProcess* first = Start(copy.File(QStringLiteral("VelorinMain")), {}, locks);
    QVERIFY(WaitUntilRunning(copy, first));
    // Same copy and same lock path as the first, so both starts aim at one store.
    // WaitUntilRunning() would be no use here, as the first start's database already exists.
    QProcess* second = Start(copy.File(QStringLiteral("VelorinMain")), {}, locks);
    QVERIFY(second->waitForFinished(30000));
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QCOMPARE(second->exitCode(), 0);
    QCOMPARE(first->state(), QProcess::Running);
}

void LaunchTest::installedProgramKeepsDataInTheUsersFolders_data()
{
    QTest::addColumn<bool>("marked");
    QTest::newRow("a folder the user cannot write") << false;
    QTest::newRow("a writable folder marked as installed") << true;
}

// An installed program keeps its data in the user's folders. One whose folder belongs to root
// cannot write it; root ignores the mode bits, so as root the program then runs as nobody. One
// marked as installed by the install rules does so even where it could write its own folder.
void LaunchTest::installedProgramKeepsDataInTheUsersFolders()
{
    QFETCH(bool, marked);
    InstalledCopy copy;
    QTemporaryDir home;
    const QByteArray copyPath = QFile::encodeName(copy.Path());
    QStringList asUser;
    // In the name order that entryList() returns, since the lists are compared whole; INSTALLED
    // sorts before LANGUAGE and so goes in front.
    QStringList expected{ QStringLiteral("LANGUAGE"), QStringLiteral("Velorin"), QStringLiteral("VelorinMain") };
    if (marked) {
        QFile marker(copy.File(QStringLiteral("INSTALLED")));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        expected.prepend(QStringLiteral("INSTALLED"));
    } else if (::geteuid() == 0) {
        asUser = { QStringLiteral("--reuid=65534"), QStringLiteral("--regid=65534"), QStringLiteral("--clear-groups"),
            QStringLiteral("--") };
        // A trial run with a harmless command, so that a missing setpriv or missing rights skip
        // the test rather than fail it.
        if (QProcess::execute(QStringLiteral("setpriv"), asUser + QStringList{ QStringLiteral("true") }) != 0)
            QSKIP("setpriv cannot run a command as nobody here");
        // QTemporaryDir makes folders that only their owner can enter. The home is handed to
        // nobody, while the copy stays root's and is merely opened for reading.
        QVERIFY(::chown(QFile::encodeName(home.path()).constData(), 65534, 65534) == 0);
        QVERIFY(::chmod(copyPath.constData(), 0755) == 0);
    } else {
        QVERIFY(::chmod(copyPath.constData(), 0555) == 0);
    }
    // Runs before copy is destroyed, because files can't be deleted from a folder without write
    // permission.
    auto writableAgain = qScopeGuard([&] { ::chmod(copyPath.constData(), 0755); });
    const QString user = home.path();
    const QString launcher = copy.File(QStringLiteral("VelorinMain"));
    auto* process = new QProcess;
    // Start() isn't used, as this test needs its own environment, so the process is registered by
    // hand for cleanup().
    m_processes << process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    for (const char* name : { "HOME", "VELORIN_LOCK_DIR", "XDG_RUNTIME_DIR" })
        env.insert(QLatin1String(name), user);
    // Three separate folders, so the checks below can tell data, settings and temporary files
    // apart.
    env.insert(QStringLiteral("XDG_DATA_HOME"), user + QStringLiteral("/data"));
    env.insert(QStringLiteral("XDG_CONFIG_HOME"), user + QStringLiteral("/config"));
    env.insert(QStringLiteral("XDG_CACHE_HOME"), user + QStringLiteral("/cache"));
    process->setProcessEnvironment(env);
    if (asUser.isEmpty())
        process->start(launcher, {});
    else
        process->start(QStringLiteral("setpriv"), asUser + QStringList{ launcher });

    // The entry is written once the window has started, after the database opened.
    const QString entry = user + QStringLiteral("/config/autostart/VelorinMain.desktop");
    // Also stops waiting when the process ends, so that an early failure is reported at once with
    // its error output by the next check.
    QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(entry) || process->state() == QProcess::NotRunning, 20000);
    QVERIFY2(process->state() == QProcess::Running, process->readAllStandardError().constData());
    QVERIFY(QFile::exists(user + QStringLiteral("/data/velorin/DATA/Velorin.db")));
    QVERIFY(QDir(user).exists(QStringLiteral("config/velorin/SETUP")));
    QVERIFY(QDir(user).exists(QStringLiteral("cache/velorin/TEMP")));
    // Hidden entries count too: the program may leave nothing at all in its own folder.
    QCOMPARE(QDir(copy.Path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot), expected);
    QFile text(entry);
    QVERIFY(text.open(QIODevice::ReadOnly));
    // The newlines on both sides make this match a whole line, so a longer path that merely starts
    // with the launcher's doesn't pass.
    QVERIFY(text.readAll().contains("\nTryExec=" + QFile::encodeName(launcher) + '\n'));
}

// The test itself needs only an event loop and no display; the windows belong to the started
// processes, which use the offscreen platform.
QTEST_GUILESS_MAIN(LaunchTest)
#include "LaunchTest.moc"
