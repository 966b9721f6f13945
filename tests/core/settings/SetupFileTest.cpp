// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/SetupFile.h"
#include "core/platform/Autostart.h"
#include "core/platform/FileError.h"
#include "core/settings/IniDocument.h"
#include "support/TempAppFolder.h"

#include <QFile>
#include <QTest>

namespace {

// What the main window does with the settings when it is first shown.
void ReadAtStart(TSetupInfo& setup, const QString& appPath)
{
    // ReadSetup fills setup afresh, so nothing from an earlier start carries over. SyncAutoStart
    // comes second because it works on what was just read; after a deleted entry, AutoStart is
    // expected to be false both in setup and in the file.
    setup = ReadSetup(SetupFilePath(appPath));
    SyncAutoStart(setup, appPath, SetupFilePath(appPath));
}

} // namespace

// Runs the reading and writing of setup.ini, and the autostart entry that follows from it, against
// real files. Each test builds its own TempAppFolder, so no setup.ini passes from one test to the
// next. The autostart entry lies outside that folder, under the one XDG_CONFIG_HOME the tests
// share, which is why init() has to clear it. A function ending in _data supplies the rows for the
// test of the same name.
class SetupFileTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void profileIntegers_data();
    void profileIntegers();
    void missingFileGivesDefaults();
    void awaySettingsAreRead_data();
    void awaySettingsAreRead();
    void awaySettingsRoundTrip_data();
    void awaySettingsRoundTrip();
    void keepTrayIconRoundTrips_data();
    void keepTrayIconRoundTrips();
    void writeKeepsEveryOtherLine();
    void writeIntoFreshFile();
    void writeFailureNamesTheFile();
    void loadAppliesAutostart_data();
    void loadAppliesAutostart();
    void deletedEntryIsTheUsersSwitchOff();
    void oneValueIsReadAndWritten();

private:
    QTemporaryDir m_config;
};

// Qt Test calls this before each test function and again before each data row, so an entry written
// by one row of loadAppliesAutostart is gone before the next.
void SetupFileTest::init()
{
    // Must come before EntryPath() is asked, so that the entry is looked for in the temporary
    // folder and not in the configuration of whoever runs the tests.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
    // The result is ignored: false usually means there was no entry, which is the state wanted
    // here.
    QFile::remove(Autostart::EntryPath());
}

// The number at the start of the value decides: zero is false, anything else true, and what
// follows the digits is dropped. A value with no number at its start gives the default, which for
// StopWatch is true. So "0abc" is false, while "off 0" is true.
void SetupFileTest::profileIntegers_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<bool>("stopWatch");

    QTest::newRow("zero is false") << "StopWatch=0" << false;
    QTest::newRow("one is true") << "StopWatch=1" << true;
    QTest::newRow("two is true") << "StopWatch=2" << true;
    QTest::newRow("negative is true") << "StopWatch=-1" << true;
    QTest::newRow("hex 0x10 is true") << "StopWatch=0x10" << true;
    QTest::newRow("hex 0X0 is false") << "StopWatch=0X0" << false;
    QTest::newRow("a word counts as missing") << "StopWatch=yes" << true;
    QTest::newRow("leading zero before letters is zero") << "StopWatch=0abc" << false;
    QTest::newRow("comment after the number") << "StopWatch=0 ;off" << false;
    QTest::newRow("comment after a one") << "StopWatch=1;on" << true;
    QTest::newRow("hex with a tail") << "StopWatch=0x0g" << false;
    // No hex digit follows the x, so the 0 before it is the number. Were the value taken as
    // missing, the default would make it true.
    QTest::newRow("0x without hex digits reads its zero") << "StopWatch=0xg" << false;
    // Twenty digits do not fit an int. The row rules out an overflow that ends up as zero.
    QTest::newRow("a number too long for an int is true") << "StopWatch=99999999999999999999" << true;
    // Length alone does not make a number too long; these 24 digits still have the value 0.
    QTest::newRow("many zeros are zero") << "StopWatch=000000000000000000000000" << false;
    QTest::newRow("plus sign") << "StopWatch=+0" << false;
    // Without a digit there is no number, so the default applies; read as zero, this row would be
    // false.
    QTest::newRow("a sign alone counts as missing") << "StopWatch=-" << true;
    QTest::newRow("a word before a number counts as missing") << "StopWatch=off 0" << true;
    QTest::newRow("empty value counts as missing") << "StopWatch=" << true;
    QTest::newRow("blanks around the number") << "  StopWatch =  0  " << false;
    QTest::newRow("key in another case") << "stopwatch=0" << false;
    QTest::newRow("key missing") << "Other=0" << true;
}

void SetupFileTest::profileIntegers()
{
    QFETCH(QString, line);
    QFETCH(bool, stopWatch);
    TempAppFolder app;
    // AutoStart=0 differs from its default, true. Finding it false below shows that the file was
    // read at all and that the odd line under test did not spoil its neighbour.
    app.Write(QStringLiteral("SETUP/setup.ini"), "[Setup]\nAutoStart=0\n" + line.toUtf8() + "\n");

    const TSetupInfo setup = ReadSetup(SetupFilePath(app.Path()));
    QCOMPARE(setup.StopWatch, stopWatch);
    QCOMPARE(setup.AutoStart, false);
}

// No setup.ini is written here, and ReadSetup must answer with defaults instead of failing.
// KeepTrayIcon is the one flag checked here whose default is false.
void SetupFileTest::missingFileGivesDefaults()
{
    TempAppFolder app;
    const TSetupInfo setup = ReadSetup(SetupFilePath(app.Path()));
    QVERIFY(setup.AutoStart);
    QVERIFY(setup.StopWatch);
    QVERIFY(setup.AskAboutAway);
    QCOMPARE(setup.AwayMinutes, 10);
    QVERIFY(setup.SuspendLockAway);
    QVERIFY(!setup.KeepTrayIcon);
}

// The away keys are read as the other flags; minutes out of bounds give the nearer bound, minutes
// that are no number the default. An older file without them reads its own two keys as before.
void SetupFileTest::awaySettingsAreRead_data()
{
    QTest::addColumn<QByteArray>("lines");
    QTest::addColumn<bool>("askAboutAway");
    QTest::addColumn<int>("awayMinutes");
    QTest::addColumn<bool>("suspendLockAway");

    QTest::newRow("an older file: defaults") << QByteArray() << true << 10 << true;
    QTest::newRow("all set") << QByteArray("AskAboutAway=0\nAwayMinutes=45\nSuspendLockAway=0\n") << false << 45
                             << false;
    QTest::newRow("lowest bound") << QByteArray("AwayMinutes=1\n") << true << 1 << true;
    QTest::newRow("highest bound") << QByteArray("AwayMinutes=240\n") << true << 240 << true;
    QTest::newRow("zero is the lowest bound") << QByteArray("AwayMinutes=0\n") << true << 1 << true;
    QTest::newRow("negative is the lowest bound") << QByteArray("AwayMinutes=-30\n") << true << 1 << true;
    QTest::newRow("above is the highest bound") << QByteArray("AwayMinutes=241\n") << true << 240 << true;
    // Too many digits is still a number, so it goes to the nearer bound, 240, and not to the
    // default 10.
    QTest::newRow("too long for an int") << QByteArray("AwayMinutes=99999999999999\n") << true << 240 << true;
    // 0x1E is 1 * 16 + 14 = 30.
    QTest::newRow("hexadecimal") << QByteArray("AwayMinutes=0x1E\n") << true << 30 << true;
    QTest::newRow("comment after the number") << QByteArray("AwayMinutes=15 ;min\n") << true << 15 << true;
    QTest::newRow("a word is the default") << QByteArray("AwayMinutes=soon\n") << true << 10 << true;
    QTest::newRow("empty is the default") << QByteArray("AwayMinutes=\n") << true << 10 << true;
    QTest::newRow("a word for a flag is true")
        << QByteArray("AskAboutAway=no\nSuspendLockAway=off\n") << true << 10 << true;
    QTest::newRow("two for a flag is true") << QByteArray("AskAboutAway=2\n") << true << 10 << true;
    // The [Other] header ends [Setup], so the keys after it belong elsewhere: the minutes stay at
    // 10, not 5.
    QTest::newRow("in another section") << QByteArray("[Other]\nAskAboutAway=0\nAwayMinutes=5\n") << true << 10 << true;
}

void SetupFileTest::awaySettingsAreRead()
{
    QFETCH(QByteArray, lines);
    QFETCH(bool, askAboutAway);
    QFETCH(int, awayMinutes);
    QFETCH(bool, suspendLockAway);
    TempAppFolder app;
    // The row's lines come last, so that a row may open another section without taking AutoStart
    // and StopWatch out of [Setup].
    app.Write(QStringLiteral("SETUP/setup.ini"), "[Setup]\nAutoStart=0\nStopWatch=0\n" + lines);

    const TSetupInfo setup = ReadSetup(SetupFilePath(app.Path()));
    QCOMPARE(setup.AskAboutAway, askAboutAway);
    QCOMPARE(setup.AwayMinutes, awayMinutes);
    QCOMPARE(setup.SuspendLockAway, suspendLockAway);
    QVERIFY(!setup.AutoStart);
    QVERIFY(!setup.StopWatch);
}

// Every row has minutes other than the default 10, so a value that was never written cannot pass.
// The bounds 1 and 240 must come back unchanged.
void SetupFileTest::awaySettingsRoundTrip_data()
{
    QTest::addColumn<bool>("askAboutAway");
    QTest::addColumn<int>("awayMinutes");
    QTest::addColumn<bool>("suspendLockAway");
    QTest::newRow("all off, lowest bound") << false << 1 << false;
    QTest::newRow("asked, highest bound, no suspend") << true << 240 << false;
    QTest::newRow("not asked, suspend counted") << false << 37 << true;
}

void SetupFileTest::awaySettingsRoundTrip()
{
    QFETCH(bool, askAboutAway);
    QFETCH(int, awayMinutes);
    QFETCH(bool, suspendLockAway);
    TempAppFolder app;
    const QString ini = SetupFilePath(app.Path());
    // One foreign key inside [Setup] and one in another section, to see that WriteSetup leaves
    // both alone.
    app.Write(QStringLiteral("SETUP/setup.ini"), "[Setup]\nExportFolder=/home/u\n[Window]\nLeft=10\n");
    TSetupInfo setup;
    // The default is true, so this too would show up if it were not written.
    setup.StopWatch = false;
    setup.AskAboutAway = askAboutAway;
    setup.AwayMinutes = awayMinutes;
    setup.SuspendLockAway = suspendLockAway;

    WriteSetup(setup, ini);
    QVERIFY(ReadSetup(ini) == setup);
    QCOMPARE(ReadSetupValue(ini, QStringLiteral("ExportFolder")), QStringLiteral("/home/u"));
    // Left stands in [Window], so the text is parsed directly here. It is plain ASCII, which reads
    // the same in windows-1252.
    QCOMPARE(IniDocument::FromText(*ReadTextFile(ini, QStringLiteral("windows-1252")))
                 .Value(QStringLiteral("Window"), QStringLiteral("Left")),
        QStringLiteral("10"));
}

// The default is false here, so a word or an empty value gives false, where the same value for
// StopWatch gives true.
void SetupFileTest::keepTrayIconRoundTrips_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<bool>("keep");
    QTest::newRow("an older file: off") << QByteArray() << false;
    QTest::newRow("on") << QByteArray("KeepTrayIcon=1") << true;
    QTest::newRow("off") << QByteArray("KeepTrayIcon=0") << false;
    QTest::newRow("a word is the default") << QByteArray("KeepTrayIcon=always") << false;
    QTest::newRow("empty is the default") << QByteArray("KeepTrayIcon=") << false;
    QTest::newRow("in another section") << QByteArray("[Window]\nKeepTrayIcon=1") << false;
}

// Read as the other flags, but off by default; what is written reads back.
void SetupFileTest::keepTrayIconRoundTrips()
{
    QFETCH(QByteArray, line);
    QFETCH(bool, keep);
    TempAppFolder app;
    const QString ini = SetupFilePath(app.Path());
    app.Write(QStringLiteral("SETUP/setup.ini"), "[Setup]\nAutoStart=0\n" + line + "\n");
    TSetupInfo setup = ReadSetup(ini);
    QCOMPARE(setup.KeepTrayIcon, keep);
    QVERIFY(!setup.AutoStart);

    // The opposite of what was read forces a real change. In the row with [Window], true must be
    // added to [Setup], since the key in the other section is not read.
    setup.KeepTrayIcon = !keep;
    WriteSetup(setup, ini);
    QVERIFY(ReadSetup(ini) == setup);
}

void SetupFileTest::writeKeepsEveryOtherLine()
{
    TempAppFolder app;
    app.Write(QStringLiteral("SETUP/setup.ini"),
        "; written by "
        "hand\r\n[Window]\r\nLeft=10\r\n\r\n[Setup]\r\nStopWatch=1\r\nTheme=dark\r\n\r\n[Last]\r\nX=1\r\n");

    // The two values are AutoStart and StopWatch, in that order; the remaining fields keep their
    // defaults, which appear in the expected bytes below.
    WriteSetup(TSetupInfo{ false, false }, SetupFilePath(app.Path()));

    QFile file(SetupFilePath(app.Path()));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // Raw bytes are compared so that line ends count too. StopWatch changes where it stands; the
    // six keys the file lacked follow Theme=dark, before the blank line that parts [Setup] from
    // [Last].
    QCOMPARE(file.readAll(),
        QByteArray("; written by hand\r\n[Window]\r\nLeft=10\r\n\r\n[Setup]\r\nStopWatch=0\r\nTheme=dark\r\n"
                   "AutoStart=0\r\nAutoStartEntry=0\r\nAskAboutAway=1\r\nAwayMinutes=10\r\n"
                   "SuspendLockAway=1\r\nKeepTrayIcon=0\r\n\r\n[Last]\r\nX=1\r\n"));
}

void SetupFileTest::writeIntoFreshFile()
{
    TempAppFolder app;
    // StopWatch is false against its default, so reading it back proves that the new file holds
    // it.
    WriteSetup(TSetupInfo{ true, false }, SetupFilePath(app.Path()));
    const TSetupInfo back = ReadSetup(SetupFilePath(app.Path()));
    QVERIFY(back.AutoStart);
    QVERIFY(!back.StopWatch);
}

void SetupFileTest::writeFailureNamesTheFile()
{
    TempAppFolder app;
    // rmdir removes only an empty folder, so nothing may be written into SETUP before this.
    QDir(app.Path()).rmdir(QStringLiteral("SETUP"));
    try {
        WriteSetup(TSetupInfo{}, SetupFilePath(app.Path()));
        // Reached only when WriteSetup did not throw; without it a write that reported nothing
        // would pass.
        QFAIL("writing into a missing folder must fail");
    } catch (const FileError& error) {
        QVERIFY2(QString::fromUtf8(error.what()).contains(QStringLiteral("setup.ini")), error.what());
    }
}

void SetupFileTest::loadAppliesAutostart_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<bool>("entryExpected");
    QTest::newRow("no file: autostart on") << QByteArray() << true;
    QTest::newRow("AutoStart=0 removes the entry") << QByteArray("[Setup]\nAutoStart=0\n") << false;
    QTest::newRow("AutoStart=0 ;off removes the entry") << QByteArray("[Setup]\nAutoStart=0 ;off\n") << false;
    QTest::newRow("AutoStart=1 writes the entry") << QByteArray("[Setup]\nAutoStart=1\n") << true;
}

void SetupFileTest::loadAppliesAutostart()
{
    QFETCH(QByteArray, file);
    QFETCH(bool, entryExpected);
    TempAppFolder app;
    // An empty row stands for no file at all, so AutoStart takes its default, true.
    if (!file.isEmpty())
        app.Write(QStringLiteral("SETUP/setup.ini"), file);
    // init() has removed any entry, so without this one the rows expecting none would pass even if
    // SyncAutoStart did nothing.
    if (!entryExpected)
        Autostart::Apply(true, app.Path()); // a stale entry that the setting must remove

    TSetupInfo setup;
    ReadAtStart(setup, app.Path());
    QCOMPARE(QFile::exists(Autostart::EntryPath()), entryExpected);
}

// GNOME Tweaks and Plasma switch autostart off by deleting the entry: the program takes that as
// AutoStart=0 and writes no entry again. One it never wrote is written.
void SetupFileTest::deletedEntryIsTheUsersSwitchOff()
{
    TempAppFolder app;
    TSetupInfo setup;
    ReadAtStart(setup, app.Path());
    QVERIFY(QFile::exists(Autostart::EntryPath()));
    // AutoStartEntry records that the program wrote the entry. It tells a deleted entry (flag set,
    // file gone) from one never written (flag clear, file gone).
    QVERIFY(ReadSetup(SetupFilePath(app.Path())).AutoStartEntry);

    QVERIFY(QFile::remove(Autostart::EntryPath()));
    // The first pass finds the flag set and the entry gone, and switches autostart off. The second
    // starts from the stored AutoStart=0 with the flag clear, and must not write the entry as if
    // for the first time.
    for (int start = 0; start < 2; ++start) {
        ReadAtStart(setup, app.Path());
        QVERIFY(!setup.AutoStart);
        QVERIFY(!QFile::exists(Autostart::EntryPath()));
        const TSetupInfo stored = ReadSetup(SetupFilePath(app.Path()));
        QVERIFY(!stored.AutoStart);
        QVERIFY(!stored.AutoStartEntry);
    }
}

void SetupFileTest::oneValueIsReadAndWritten()
{
    TempAppFolder app;
    const QString ini = SetupFilePath(app.Path());
    // An absent key gives nullopt, which a caller can tell from an empty value.
    QCOMPARE(ReadSetupValue(ini, QStringLiteral("ExportFolder")), std::nullopt);
    WriteSetup(TSetupInfo{ false, true }, ini);
    // The semicolon must stay part of the text, although after a number it starts a comment. The
    // Korean letters do not exist in windows-1252, so the file must be written in an encoding that
    // holds them.
    WriteSetupValue(ini, QStringLiteral("ExportFolder"), QStringLiteral("/home/u/문서; a,b"));
    QCOMPARE(ReadSetupValue(ini, QStringLiteral("exportfolder")), QStringLiteral("/home/u/문서; a,b"));
    // AutoStart=0 was written before the single value; true here would mean WriteSetupValue had
    // lost it.
    QVERIFY(!ReadSetup(ini).AutoStart);
}

QTEST_GUILESS_MAIN(SetupFileTest)
#include "SetupFileTest.moc"
