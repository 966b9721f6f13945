// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/settings/uConfig.h"

#include "core/AppContext.h"
#include "core/platform/Autostart.h"
#include "core/settings/SetupFile.h"
#include "core/settings/uTranslation.h"
#include "support/ModalWatcher.h"
#include "support/TempAppFolder.h"

#include <QCheckBox>
#include <QDir>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// A preferences dialog over its own app folder, shown with the given settings.
struct ShownConfig {
    // Shown with the autostart entry as the start-up leaves it, then changed by change before the show.
    explicit ShownConfig(TSetupInfo setup = {}, const std::function<void()>& change = {})
        : setupInfo(setup)
    {
        context.AppPath = app.Path();
        context.Folders = FoldersBeside(app.Path());
        context.Translation = &translation;
        context.SetupInfo = &setupInfo;
        Autostart::Apply(setup.AutoStart, app.Path());
        if (change)
            change();
        owned = std::make_unique<TfrmConfig>(context, nullptr);
        owned->show();
    }
    QCheckBox* Box(const char* name) { return dialog().findChild<QCheckBox*>(QLatin1String(name)); }
    void Click(const char* name)
    {
        QTest::mouseClick(dialog().findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    QString IniPath() const { return SetupFilePath(app.Path()); }

    TempAppFolder app;
    TTranslationList translation{ app.File(QStringLiteral("LANGUAGE/ENU.txt")), QStringLiteral("windows-1252") };
    TSetupInfo setupInfo;
    AppContext context;
    std::unique_ptr<TfrmConfig> owned;
    TfrmConfig& dialog() { return *owned; }
};

} // namespace

class ConfigTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void showsTheSettings_data();
    void showsTheSettings();
    void applyWritesBothAndTheAutostartEntry_data();
    void applyWritesBothAndTheAutostartEntry();
    void leavingWithoutApplyChangesNothing_data();
    void leavingWithoutApplyChangesNothing();
    void failedWriteIsReportedAndKeepsTheDialogOpen();
    void showsWhatTheDesktopWillDo_data();
    void showsWhatTheDesktopWillDo();

private:
    QTemporaryDir m_config;
};

void ConfigTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ConfigTest::showsTheSettings_data()
{
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("stopWatch");
    QTest::newRow("autostart only") << true << false;
    QTest::newRow("stopwatch only") << false << true;
}

void ConfigTest::showsTheSettings()
{
    QFETCH(bool, autoStart);
    QFETCH(bool, stopWatch);
    ShownConfig config({ autoStart, stopWatch });
    QCOMPARE(config.Box("ckAutoStart")->isChecked(), autoStart);
    QCOMPARE(config.Box("ckStopWatch")->isChecked(), stopWatch);
    QCOMPARE(config.dialog().windowTitle(), QStringLiteral("Preferences"));
}

void ConfigTest::applyWritesBothAndTheAutostartEntry_data()
{
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("stopWatch");
    QTest::newRow("both cleared") << false << false;
    QTest::newRow("both set") << true << true;
    QTest::newRow("mixed") << false << true;
}

void ConfigTest::applyWritesBothAndTheAutostartEntry()
{
    QFETCH(bool, autoStart);
    QFETCH(bool, stopWatch);
    ShownConfig config({ !autoStart, !stopWatch });
    config.Box("ckAutoStart")->setChecked(autoStart);
    config.Box("ckStopWatch")->setChecked(stopWatch);
    config.Click("btApply");

    QVERIFY(!config.dialog().isVisible());
    QCOMPARE(config.dialog().result(), int(QDialog::Accepted));
    QCOMPARE(config.setupInfo.AutoStart, autoStart);
    QCOMPARE(config.setupInfo.StopWatch, stopWatch);
    const TSetupInfo stored = ReadSetup(config.IniPath());
    QCOMPARE(stored.AutoStart, autoStart);
    QCOMPARE(stored.StopWatch, stopWatch);
    QCOMPARE(QFile::exists(Autostart::EntryPath()), autoStart);
}

void ConfigTest::leavingWithoutApplyChangesNothing_data()
{
    QTest::addColumn<QString>("how");
    QTest::newRow("Cancel") << QStringLiteral("Cancel");
    QTest::newRow("Escape") << QStringLiteral("Escape");
    QTest::newRow("close box") << QStringLiteral("close box");
}

void ConfigTest::leavingWithoutApplyChangesNothing()
{
    QFETCH(QString, how);
    ShownConfig config({ true, true });
    config.Box("ckAutoStart")->setChecked(false);
    config.Box("ckStopWatch")->setChecked(false);
    if (how == QLatin1String("Cancel"))
        config.Click("btClose");
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(&config.dialog(), Qt::Key_Escape);
    else
        config.dialog().windowHandle()->close();

    QVERIFY(!config.dialog().isVisible());
    QVERIFY(config.setupInfo.AutoStart);
    QVERIFY(config.setupInfo.StopWatch);
    QVERIFY(!QFile::exists(config.IniPath()));
}

void ConfigTest::failedWriteIsReportedAndKeepsTheDialogOpen()
{
    ShownConfig config({ true, true });
    QVERIFY(QDir(config.app.File(QStringLiteral("SETUP"))).removeRecursively());
    config.Box("ckStopWatch")->setChecked(false);
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    config.Click("btApply");

    QCOMPARE(boxes.Seen().size(), 1);
    const QString message = boxes.Seen().first().text;
    QVERIFY2(message.contains(QDir::toNativeSeparators(config.IniPath())), qPrintable(message));
    QVERIFY2(!message.section(QStringLiteral(": "), 1).trimmed().isEmpty(), qPrintable(message)); // the reason
    QVERIFY(config.dialog().isVisible());
    // The settings were taken before the write, as the next minimise will read them.
    QVERIFY(!config.setupInfo.StopWatch);
}

void ConfigTest::showsWhatTheDesktopWillDo_data()
{
    QTest::addColumn<QString>("switchOff");
    QTest::newRow("the entry deleted") << QString();
    QTest::newRow("Hidden=true") << QStringLiteral("Hidden=true");
    QTest::newRow("GNOME's switch-off") << QStringLiteral("X-GNOME-Autostart-enabled=false");
}

// Switched off in the desktop's settings: the box shows it off, and Apply with the box ticked
// switches it on again, keeping the user's other lines.
void ConfigTest::showsWhatTheDesktopWillDo()
{
    QFETCH(QString, switchOff);
    const auto switchedOff = [&] {
        if (switchOff.isEmpty()) {
            QFile::remove(Autostart::EntryPath());
            return;
        }
        QFile entry(Autostart::EntryPath());
        QVERIFY(entry.open(QIODevice::ReadWrite));
        QByteArray text = entry.readAll().replace("X-GNOME-Autostart-enabled=true\n", "");
        QVERIFY(entry.resize(0));
        entry.write(text + switchOff.toUtf8() + "\nX-KDE-autostart-phase=2\n");
    };
    ShownConfig config({ true, true }, switchedOff);
    QVERIFY(!config.Box("ckAutoStart")->isChecked());

    config.Box("ckAutoStart")->setChecked(true);
    config.Click("btApply");
    QCOMPARE(Autostart::EntryState(), Autostart::State::On);
    QFile entry(Autostart::EntryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    QCOMPARE(entry.readAll().contains("X-KDE-autostart-phase=2\n"), !switchOff.isEmpty());
    const TSetupInfo stored = ReadSetup(config.IniPath());
    QVERIFY(stored.AutoStart && stored.AutoStartEntry);
}

QTEST_MAIN(ConfigTest)
#include "ConfigTest.moc"
