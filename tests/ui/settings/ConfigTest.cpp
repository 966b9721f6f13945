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
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTest>
#include <QWindow>

#include <functional>
#include <memory>

namespace {

// The language file the dialog reads, and what the desktop tells.
struct Surroundings {
    // Relative to the test's app folder.
    QString languageFile = QStringLiteral("LANGUAGE/ENU.txt");
    // When false, the dialog shows its note about the missing idle time.
    bool idleTimeKnown = true;
};

// A preferences dialog over its own app folder, shown with the given settings.
struct ShownConfig {
    // Shown with the autostart entry as the start-up leaves it, then changed by change before the show.
    explicit ShownConfig(
        TSetupInfo setup = {}, const std::function<void()>& change = {}, const Surroundings& around = {})
        : translation(app.File(around.languageFile), QStringLiteral("windows-1252"))
        , setupInfo(setup)
    {
        // The context points at members of this object, so a ShownConfig must stay where it was
        // built and not be copied.
        context.AppPath = app.Path();
        context.Folders = FoldersBeside(app.Path());
        context.Translation = &translation;
        context.SetupInfo = &setupInfo;
        context.IdleTimeKnown = around.idleTimeKnown;
        Autostart::Apply(setup.AutoStart, app.Path());
        // Runs after the entry is written and before the dialog exists, so a test can edit or
        // delete the entry as a user would between two starts.
        if (change)
            change();
        owned = std::make_unique<TfrmConfig>(context, nullptr);
        owned->show();
    }
    // Gives null when no check box has that name.
    QCheckBox* Box(const char* name) { return dialog().findChild<QCheckBox*>(QLatin1String(name)); }
    QSpinBox* Minutes() { return dialog().findChild<QSpinBox*>(QStringLiteral("edAwayMinutes")); }
    QLabel* NoIdleTimeNote() { return dialog().findChild<QLabel*>(QStringLiteral("lblNoIdleTime")); }
    void Click(const char* name)
    {
        QTest::mouseClick(dialog().findChild<QPushButton*>(QLatin1String(name)), Qt::LeftButton);
    }
    QString IniPath() const { return SetupFilePath(app.Path()); }

    // The order of these members matters: translation is built from a path in app, and the dialog,
    // declared last, is destroyed before the settings and texts it points at.
    TempAppFolder app;
    TTranslationList translation;
    TSetupInfo setupInfo;
    AppContext context;
    std::unique_ptr<TfrmConfig> owned;
    TfrmConfig& dialog() { return *owned; }
};

} // namespace

// Opens the preferences dialog over an app folder of its own and works its controls as a user
// would. Results are looked for in up to four places: the controls, the settings in memory, the
// settings file read back and the desktop's autostart entry. Apply must bring them into line, and
// any other way out must leave them alone.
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
    void awaySectionShowsTheSettings_data();
    void awaySectionShowsTheSettings();
    void awaySectionIsApplied_data();
    void awaySectionIsApplied();
    void awayControlsFollowTheAskBox();
    void awayMinutesStayInBounds();
    void everyTextFits_data();
    void everyTextFits();

private:
    // Lives as long as the test object, so the autostart entry stays from one test to the next.
    // ShownConfig applies its own setting first and so does not depend on what was left.
    QTemporaryDir m_config;
};

void ConfigTest::initTestCase()
{
    // The desktop looks for autostart entries below this folder. Set before any test runs, it
    // keeps them from touching the entry of the user who runs them.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

// Just one setting is on in each row, so a box tied to the wrong setting shows up.
void ConfigTest::showsTheSettings_data()
{
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("stopWatch");
    QTest::addColumn<bool>("keepTrayIcon");
    QTest::newRow("autostart only") << true << false << false;
    QTest::newRow("stopwatch only") << false << true << false;
    QTest::newRow("tray icon kept only") << false << false << true;
}

void ConfigTest::showsTheSettings()
{
    QFETCH(bool, autoStart);
    QFETCH(bool, stopWatch);
    QFETCH(bool, keepTrayIcon);
    // The first two values are AutoStart and StopWatch, in that order; the others keep their
    // defaults unless set by name.
    TSetupInfo setup{ autoStart, stopWatch };
    setup.KeepTrayIcon = keepTrayIcon;
    ShownConfig config(setup);
    QCOMPARE(config.Box("ckAutoStart")->isChecked(), autoStart);
    QCOMPARE(config.Box("ckStopWatch")->isChecked(), stopWatch);
    QCOMPARE(config.Box("ckKeepTrayIcon")->isChecked(), keepTrayIcon);
    QCOMPARE(config.dialog().windowTitle(), QStringLiteral("Preferences"));
}

void ConfigTest::applyWritesBothAndTheAutostartEntry_data()
{
    QTest::addColumn<bool>("autoStart");
    QTest::addColumn<bool>("stopWatch");
    QTest::addColumn<bool>("keepTrayIcon");
    QTest::newRow("all cleared") << false << false << false;
    QTest::newRow("all set") << true << true << true;
    QTest::newRow("mixed") << false << true << true;
}

void ConfigTest::applyWritesBothAndTheAutostartEntry()
{
    QFETCH(bool, autoStart);
    QFETCH(bool, stopWatch);
    QFETCH(bool, keepTrayIcon);
    // Starts from the opposite of each wanted value, so that no box can pass by being left as it
    // was. For "all cleared" the entry exists at first and Apply has to remove it.
    TSetupInfo before{ !autoStart, !stopWatch };
    before.KeepTrayIcon = !keepTrayIcon;
    ShownConfig config(before);
    config.Box("ckAutoStart")->setChecked(autoStart);
    config.Box("ckStopWatch")->setChecked(stopWatch);
    config.Box("ckKeepTrayIcon")->setChecked(keepTrayIcon);
    config.Click("btApply");

    QVERIFY(!config.dialog().isVisible());
    QCOMPARE(config.dialog().result(), int(QDialog::Accepted));
    // The copy the running program uses and the one read back from the file must both hold the new
    // values.
    for (const TSetupInfo& setup : { config.setupInfo, ReadSetup(config.IniPath()) }) {
        QCOMPARE(setup.AutoStart, autoStart);
        QCOMPARE(setup.StopWatch, stopWatch);
        QCOMPARE(setup.KeepTrayIcon, keepTrayIcon);
    }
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
    // The final check compares with a default TSetupInfo, so these two values have to be the
    // defaults. All the controls are then changed, which makes any value that slips through show.
    ShownConfig config({ true, true });
    config.Box("ckAutoStart")->setChecked(false);
    config.Box("ckStopWatch")->setChecked(false);
    config.Box("ckKeepTrayIcon")->setChecked(true);
    config.Box("ckAskAboutAway")->setChecked(false);
    config.Minutes()->setValue(99);
    config.Box("ckSuspendLockAway")->setChecked(false);
    if (how == QLatin1String("Cancel"))
        config.Click("btClose");
    else if (how == QLatin1String("Escape"))
        QTest::keyClick(&config.dialog(), Qt::Key_Escape);
    else
        config.dialog().windowHandle()->close();

    QVERIFY(!config.dialog().isVisible());
    QVERIFY(config.setupInfo == TSetupInfo{});
    // No file is written, not even one with the old values.
    QVERIFY(!QFile::exists(config.IniPath()));
}

void ConfigTest::failedWriteIsReportedAndKeepsTheDialogOpen()
{
    ShownConfig config({ true, true });
    // With its folder gone the settings file cannot be written. This comes after the dialog is
    // shown, so only Apply meets it.
    QVERIFY(QDir(config.app.File(QStringLiteral("SETUP"))).removeRecursively());
    config.Box("ckStopWatch")->setChecked(false);
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    config.Click("btApply");

    QCOMPARE(boxes.Seen().size(), 1);
    const QString message = boxes.Seen().first().text;
    QVERIFY2(message.contains(QDir::toNativeSeparators(config.IniPath())), qPrintable(message));
    // Everything after the first colon and space must hold some text, or the user would be told of
    // the failure without its cause.
    QVERIFY2(!message.section(QStringLiteral(": "), 1).trimmed().isEmpty(), qPrintable(message)); // the reason
    QVERIFY(config.dialog().isVisible());
    // The settings were taken before the write, as the next minimise will read them.
    QVERIFY(!config.setupInfo.StopWatch);
}

void ConfigTest::showsWhatTheDesktopWillDo_data()
{
    QTest::addColumn<QString>("switchOff");
    // A row without a line to add deletes the entry instead of editing it.
    QTest::newRow("the entry deleted") << QString();
    QTest::newRow("Hidden=true") << QStringLiteral("Hidden=true");
    QTest::newRow("GNOME's switch-off") << QStringLiteral("X-GNOME-Autostart-enabled=false");
}

// Switched off in the desktop's settings: the box shows it off, and Apply with the box ticked
// switches it on again, keeping the user's other lines.
void ConfigTest::showsWhatTheDesktopWillDo()
{
    QFETCH(QString, switchOff);
    // Passed to ShownConfig as its change, so it meets an entry that the start-up has just written
    // as switched on.
    const auto switchedOff = [&] {
        if (switchOff.isEmpty()) {
            QFile::remove(Autostart::EntryPath());
            return;
        }
        QFile entry(Autostart::EntryPath());
        QVERIFY(entry.open(QIODevice::ReadWrite));
        // The line that switches the entry on is taken out first, or the GNOME row would leave the
        // same key in the file twice.
        QByteArray text = entry.readAll().replace("X-GNOME-Autostart-enabled=true\n", "");
        // Emptied before writing, so that nothing of the old text stays beside the new.
        QVERIFY(entry.resize(0));
        entry.write(text + switchOff.toUtf8() + "\nX-KDE-autostart-phase=2\n");
    };
    ShownConfig config({ true, true }, switchedOff);
    // The stored setting still says on, but the box follows the state of the entry.
    QVERIFY(!config.Box("ckAutoStart")->isChecked());

    config.Box("ckAutoStart")->setChecked(true);
    config.Click("btApply");
    QCOMPARE(Autostart::EntryState(), Autostart::State::On);
    QFile entry(Autostart::EntryPath());
    QVERIFY(entry.open(QIODevice::ReadOnly));
    // An edited entry keeps the extra line; a deleted one is written anew and cannot have it.
    QCOMPARE(entry.readAll().contains("X-KDE-autostart-phase=2\n"), !switchOff.isEmpty());
    const TSetupInfo stored = ReadSetup(config.IniPath());
    QVERIFY(stored.AutoStart && stored.AutoStartEntry);
}

// The minutes cover the default and both bounds, 1 and 240.
void ConfigTest::awaySectionShowsTheSettings_data()
{
    QTest::addColumn<bool>("ask");
    QTest::addColumn<int>("minutes");
    QTest::addColumn<bool>("suspendLock");
    QTest::newRow("the defaults") << true << 10 << true;
    QTest::newRow("not asked, lowest bound") << false << 1 << true;
    QTest::newRow("asked, highest bound, no suspend") << true << 240 << false;
}

// The stored values, not the dialog's built-in ones; the dependent controls off while not asking.
void ConfigTest::awaySectionShowsTheSettings()
{
    QFETCH(bool, ask);
    QFETCH(int, minutes);
    QFETCH(bool, suspendLock);
    TSetupInfo setup;
    setup.AskAboutAway = ask;
    setup.AwayMinutes = minutes;
    setup.SuspendLockAway = suspendLock;
    ShownConfig config(setup);
    // Find by name gives null for a missing control; checked here, before the lines below use the
    // pointers.
    QVERIFY(config.Box("ckAskAboutAway") && config.Minutes() && config.Box("ckSuspendLockAway"));

    QCOMPARE(config.Box("ckAskAboutAway")->isChecked(), ask);
    QCOMPARE(config.Minutes()->value(), minutes);
    QCOMPARE(config.Box("ckSuspendLockAway")->isChecked(), suspendLock);
    QCOMPARE(config.Minutes()->isEnabled(), ask);
    QCOMPARE(config.Box("ckSuspendLockAway")->isEnabled(), ask);
}

void ConfigTest::awaySectionIsApplied_data()
{
    // The same rows serve, as the test derives a differing start from each of them.
    awaySectionShowsTheSettings_data();
}

// Apply writes the three values beside the two older keys, which keep their values.
void ConfigTest::awaySectionIsApplied()
{
    QFETCH(bool, ask);
    QFETCH(int, minutes);
    QFETCH(bool, suspendLock);
    TSetupInfo before{ true, false };
    before.AskAboutAway = !ask;
    // Always another value than the one wanted: 25 when the row asks for 10, otherwise 10.
    before.AwayMinutes = minutes == 10 ? 25 : 10;
    before.SuspendLockAway = !suspendLock;
    ShownConfig config(before);
    config.Box("ckAskAboutAway")->setChecked(true); // the minutes take typed input only while asking
    // Selects the old number, so that the typed digits replace it instead of joining it.
    QTest::keyClick(config.Minutes(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(config.Minutes(), QString::number(minutes));
    config.Box("ckSuspendLockAway")->setChecked(suspendLock);
    // Set last, since clearing it disables the two controls changed above. Their values must be
    // stored all the same, as in the row "not asked, lowest bound".
    config.Box("ckAskAboutAway")->setChecked(ask);
    config.Click("btApply");

    QCOMPARE(config.dialog().result(), int(QDialog::Accepted));
    for (const TSetupInfo& setup : { config.setupInfo, ReadSetup(config.IniPath()) }) {
        QCOMPARE(setup.AskAboutAway, ask);
        QCOMPARE(setup.AwayMinutes, minutes);
        QCOMPARE(setup.SuspendLockAway, suspendLock);
        QVERIFY(setup.AutoStart && !setup.StopWatch);
    }
}

// Asking is on by default, so the first click clears the box; the third shows that the controls
// can be disabled again after being enabled.
void ConfigTest::awayControlsFollowTheAskBox()
{
    ShownConfig config;
    QCheckBox* ask = config.Box("ckAskAboutAway");
    for (const bool asking : { false, true, false }) {
        // Near the left edge, on the box itself: the middle of a wide check box may lie beyond its
        // text, where a click does nothing.
        QTest::mouseClick(ask, Qt::LeftButton, {}, QPoint(4, ask->height() / 2));
        QCOMPARE(ask->isChecked(), asking);
        QCOMPARE(config.Minutes()->isEnabled(), asking);
        QCOMPARE(config.Box("ckSuspendLockAway")->isEnabled(), asking);
    }
}

// Stepped or typed, the minutes never leave 1 to 240.
void ConfigTest::awayMinutesStayInBounds()
{
    TSetupInfo setup;
    setup.AwayMinutes = 239;
    ShownConfig config(setup);
    QSpinBox* minutes = config.Minutes();
    QCOMPARE(minutes->minimum(), 1);
    QCOMPARE(minutes->maximum(), 240);
    // One step reaches 240 from 239; the other two must change nothing.
    for (int step = 0; step < 3; ++step)
        QTest::keyClick(minutes, Qt::Key_Up);
    QCOMPARE(minutes->value(), 240);
    QTest::keyClick(minutes, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(minutes, QStringLiteral("999"));
    // Which digits the box accepts is left open. Only the bound is checked, and the stored number
    // is then compared with whatever the box holds.
    QVERIFY2(minutes->value() <= 240, qPrintable(minutes->text()));
    config.Click("btApply");
    QCOMPARE(ReadSetup(config.IniPath()).AwayMinutes, minutes->value());
}

// The note appears in the rows without idle time, where the dialog needs the most room.
void ConfigTest::everyTextFits_data()
{
    QTest::addColumn<QString>("languageFile");
    QTest::addColumn<bool>("idleTimeKnown");
    QTest::newRow("English") << QStringLiteral("LANGUAGE/ENU.txt") << true;
    QTest::newRow("English, no idle time") << QStringLiteral("LANGUAGE/ENU.txt") << false;
    QTest::newRow("Korean, no idle time") << QStringLiteral("LANGUAGE/KOR.txt") << false;
}

// The note shows only where the desktop does not tell the idle time, and the fixed-size dialog
// grows so that no text is cut, the wrapped note included.
void ConfigTest::everyTextFits()
{
    QFETCH(QString, languageFile);
    QFETCH(bool, idleTimeKnown);
    ShownConfig config({}, {}, { languageFile, idleTimeKnown });
    QCOMPARE(config.NoIdleTimeNote()->isVisible(), !idleTimeKnown);
    // An empty text would fit anywhere, so this makes sure that there is a text to measure.
    QVERIFY(!config.Box("ckAskAboutAway")->text().isEmpty());

    const QRect inside = config.dialog().rect();
    const auto widgets = config.dialog().findChildren<QWidget*>();
    for (QWidget* widget : widgets) {
        const bool control = qobject_cast<QLabel*>(widget) || qobject_cast<QAbstractButton*>(widget)
            || qobject_cast<QAbstractSpinBox*>(widget);
        // Unnamed widgets are passed over, and hidden ones have no place to check, such as the
        // note when the idle time is known.
        if (!control || widget->objectName().isEmpty() || !widget->isVisible())
            continue;
        const QString name = widget->objectName();
        // A control may sit inside another widget, so its position is turned into the dialog's
        // coordinates before the comparison.
        const QRect place(widget->mapTo(&config.dialog(), QPoint(0, 0)), widget->size());
        QVERIFY2(inside.contains(place), qPrintable(name));
        // The height of a wrapped text depends on its width, so it is asked for at the width the
        // label really has; the other controls have one smallest size.
        const bool wraps = widget->hasHeightForWidth();
        const QSize needed = wraps ? QSize(widget->minimumSizeHint().width(), widget->heightForWidth(widget->width()))
                                   : widget->minimumSizeHint();
        QVERIFY2(widget->width() >= needed.width() && widget->height() >= needed.height(), qPrintable(name));
    }
}

QTEST_MAIN(ConfigTest)
#include "ConfigTest.moc"
