// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/AppFolders.h"
#include "core/platform/Autostart.h"
#include "core/platform/InstanceLock.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

class PlatformTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void autostartEntryWrittenAndRemoved();
    void autostartQuotesTheLauncherPath();
    void autostartErrorsAreIgnored();
    void autostartMerge_data();
    void autostartMerge();
    void autostartUnchangedEntryIsNotWritten();
    void foldersFollowTheProgramFolder_data();
    void foldersFollowTheProgramFolder();
    void writableFolderIsTriedForReal();
    void secondLockIsRefusedUntilReleased();

private:
    QTemporaryDir m_dir;
};

void PlatformTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
    qputenv("VELORIN_LOCK_DIR", QFile::encodeName(m_dir.path()));
}

void PlatformTest::autostartEntryWrittenAndRemoved()
{
    const QString entry = m_dir.path() + QStringLiteral("/config/autostart/VelorinMain.desktop");
    QCOMPARE(Autostart::EntryPath(), entry);

    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QFile file(entry);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    QVERIFY(text.startsWith(QStringLiteral("[Desktop Entry]\n")));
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
    QFile blocker(m_dir.path() + QStringLiteral("/blocked"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(blocker.fileName())); // a file where a folder should be
    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QVERIFY(!QFile::exists(Autostart::EntryPath()));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_dir.path() + QStringLiteral("/config")));
}

void PlatformTest::autostartMerge_data()
{
    QTest::addColumn<QString>("existing");
    QTest::addColumn<QString>("merged");
    const QString launcher = QStringLiteral("/opt/velorin/VelorinMain");
    const QString fresh = Autostart::EntryText(launcher);
    const QString ownKeys = QStringLiteral("Type=Application\nName=Velorin\nComment=Time tracker\n"
                                           "Exec=\"/opt/velorin/VelorinMain\"\nTryExec=/opt/velorin/VelorinMain\n"
                                           "Icon=velorin\nTerminal=false\n");
    QVERIFY(fresh.contains(ownKeys));

    QTest::newRow("no entry yet") << QString() << fresh;
    QTest::newRow("our own entry stays as it is") << fresh << fresh;
    QTest::newRow("not an entry at all") << QStringLiteral("garbage\n") << fresh;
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
    QCOMPARE(Autostart::MergedEntryText(existing, QStringLiteral("/opt/velorin/VelorinMain")), merged);
}

void PlatformTest::autostartUnchangedEntryIsNotWritten()
{
    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QFile entry(Autostart::EntryPath());
    QVERIFY(entry.open(QIODevice::ReadWrite));
    const QDateTime longAgo = QDateTime::currentDateTimeUtc().addYears(-1);
    QVERIFY(entry.setFileTime(longAgo, QFileDevice::FileModificationTime));
    entry.close();

    Autostart::Apply(true, QStringLiteral("/opt/velorin"));
    QCOMPARE(QFileInfo(Autostart::EntryPath()).lastModified().toUTC(), longAgo);
    Autostart::Apply(true, QStringLiteral("/opt/other")); // a moved app folder is written
    QVERIFY(QFileInfo(Autostart::EntryPath()).lastModified().toUTC() > longAgo);
    Autostart::Apply(false, QStringLiteral("/opt/other"));
}

void PlatformTest::foldersFollowTheProgramFolder_data()
{
    QTest::addColumn<bool>("writable");
    QTest::addColumn<QStringList>("roots");
    const QString user = m_dir.path();
    QTest::newRow("writable: beside the program") << true << QStringList{ u"/opt/v"_s, u"/opt/v"_s, u"/opt/v"_s };
    QTest::newRow("read-only: the user's folders")
        << false << QStringList{ user + u"/data/velorin"_s, user + u"/config/velorin"_s, user + u"/cache/velorin"_s };
}

void PlatformTest::foldersFollowTheProgramFolder()
{
    QFETCH(bool, writable);
    QFETCH(QStringList, roots);
    qputenv("XDG_DATA_HOME", QFile::encodeName(m_dir.path() + u"/data"_s));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(m_dir.path() + u"/cache"_s));
    const AppFolders folders = ChooseAppFolders(u"/opt/v"_s, writable);
    QCOMPARE(folders.Program, u"/opt/v"_s);
    QCOMPARE((QStringList{ folders.DataRoot, folders.SetupRoot, folders.TempRoot }), roots);
}

void PlatformTest::writableFolderIsTriedForReal()
{
    QTemporaryDir dir;
    QVERIFY(CanCreateFileIn(dir.path()));
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList()); // the probe is gone
    QVERIFY(!CanCreateFileIn(dir.path() + u"/missing"_s));
    QFile file(dir.path() + u"/file"_s);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QVERIFY(!CanCreateFileIn(file.fileName())); // a file where a folder should be
}

void PlatformTest::secondLockIsRefusedUntilReleased()
{
    auto first = std::make_unique<InstanceLock>(QStringLiteral("VelorinTest"));
    QVERIFY(first->TryAcquire());
    InstanceLock second(QStringLiteral("VelorinTest"));
    QVERIFY(!second.TryAcquire());
    first.reset();
    QVERIFY(second.TryAcquire());
}

QTEST_GUILESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
