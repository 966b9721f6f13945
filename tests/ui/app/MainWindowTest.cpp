// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "VelorinConfig.h"
#include "core/platform/UrlOpener.h"
#include "core/settings/WebAddresses.h"
#include "core/store/uDataBase.h"
#include "support/FakeClock.h"
#include "support/ModalWatcher.h"
#include "support/TempAppFolder.h"
#include "ui/app/uMain.h"

#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QFrame>
#include <QLabel>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

namespace {

// A main window over its own app folder, shown as at start-up.
struct ShownMainWindow {
    // Makes the window over the database and folder below and then shows it. The store is opened
    // by the window's constructor, as failedStartIsReportedAndEnds reads StoreOpened() without a
    // show.
    explicit ShownMainWindow(TempAppFolder::Languages languages = TempAppFolder::Languages::Shipped)
        : app(languages)
        , window(dataBase, app.Path())
    {
        window.show();
    }
    // The order of these members matters: the window is built from the database and the folder's
    // path, so both stand before it. Destruction runs the other way, so the window goes first and
    // the folder last.
    TempAppFolder app;
    TVelorinDataBase dataBase;
    TfrmMain window;

    // Searches the window's descendants by object name and type. It gives null when none matches,
    // which firstShowBuildsEverything uses to show that a page is not built yet; callers that
    // dereference the result need the name to exist.
    template <class T> T* Find(const char* name) { return window.findChild<T*>(QLatin1String(name)); }
};

} // namespace

// Drives the main window as a user would, with a temporary app folder per test so that no database
// or language file passes to the next. Message boxes are modal and hold up the call that opens
// them, so a test tells its ModalWatcher the answers before it acts, then reads what was seen.
class MainWindowTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void firstShowBuildsEverything();
    void builtInTextsWithoutLanguageFile();
    void partialLanguageFile();
    void closeQuestion_data();
    void closeQuestion();
    void exitAsksNothing();
    void webAddressesFollowTheLanguage();
    void failedStartIsReportedAndEnds();

private:
    // Removed with the test object, so it outlasts the windows made by the tests.
    QTemporaryDir m_config;
};

void MainWindowTest::initTestCase()
{
    // The environment counts for the whole process, so this is set before the first window is
    // made. What a window writes to the configuration folder, such as the autostart entry, then
    // stays out of the user's own.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void MainWindowTest::firstShowBuildsEverything()
{
    // Held before the window is made, so that the dates it works out start from this day.
    FakeClock clock(QDateTime(QDate(2026, 3, 5), QTime(9, 0))); // a Thursday
    ShownMainWindow main;
    QVERIFY(!main.window.ShowFailed());
    QCOMPARE(main.window.windowTitle(), QStringLiteral("Velorin v1.3"));
    QCOMPARE(main.Find<QLabel>("lblHeader")->text(), QStringLiteral(" Velorin v1.3"));
    QVERIFY(main.dataBase.Session().IsOpen());
    QVERIFY(main.Find<QWidget>("frmTaskList"));
    QVERIFY(main.Find<QWidget>("frmTaskLog"));
    QVERIFY(main.Find<QWidget>("panTaskList")->isAncestorOf(main.Find<QWidget>("frmTaskList")));
    // A child of a window not yet shown is invisible too; this check says something about the
    // panel only because the window is up.
    QVERIFY(!main.Find<QWidget>("panTaskName")->isVisible());
    QVERIFY(!main.Find<QWidget>("panDurationTime")->isVisible());
    QCOMPARE(main.Find<QTabWidget>("pageTaskLog")->currentIndex(), 0);
    QVERIFY(QFile::exists(main.app.File(QStringLiteral("DATA/Velorin.db"))));

    // The overview waits for its tab, then starts at this week's Monday.
    QVERIFY(!main.Find<QWidget>("frmTaskChart"));
    // The page is looked for right after this call, with no event loop between, so it has to be
    // built within the tab change itself.
    main.Find<QTabWidget>("pageTaskLog")->setCurrentIndex(1);
    QVERIFY(main.Find<QWidget>("panTaskChart")->isAncestorOf(main.Find<QWidget>("frmTaskChart")));
    // Thursday 5 March less three days is Monday 2 March.
    QCOMPARE(main.Find<QDateEdit>("dpDate1")->date(), QDate(2026, 3, 2));
}

void MainWindowTest::builtInTextsWithoutLanguageFile()
{
    ShownMainWindow main(TempAppFolder::Languages::None);
    QCOMPARE(main.Find<QLabel>("lblTaskInProgress")->text(), QStringLiteral("Task in progress :"));
    QCOMPARE(main.Find<QLabel>("lblDuration")->text(), QStringLiteral("Dutation :"));
    auto* tabs = main.Find<QTabWidget>("pageTaskLog");
    QCOMPARE(tabs->tabText(0), QStringLiteral("Task History"));
    QCOMPARE(tabs->tabText(1), QStringLiteral("Overview"));
    // The part after the tab is what Qt menus show in the shortcut column, and the ampersand marks
    // the mnemonic.
    QCOMPARE(main.Find<QAction>("mExit")->text(), QStringLiteral("E&xit\tCtrl+Q"));
}

// Each row sets either a button or a key and leaves the other 0, since closeQuestion hands both to
// one expectation.
void MainWindowTest::closeQuestion_data()
{
    QTest::addColumn<int>("answerButton");
    QTest::addColumn<int>("answerKey");
    QTest::addColumn<bool>("closed");
    QTest::newRow("Yes closes") << int(QMessageBox::Yes) << 0 << true;
    QTest::newRow("No keeps the window") << int(QMessageBox::No) << 0 << false;
    // Enter presses the default button, which closeQuestion checks to be No; Escape presses the
    // box's escape button.
    QTest::newRow("Enter answers No") << 0 << int(Qt::Key_Return) << false;
    QTest::newRow("Escape answers No") << 0 << int(Qt::Key_Escape) << false;
}

void MainWindowTest::closeQuestion()
{
    QFETCH(int, answerButton);
    QFETCH(int, answerKey);
    QFETCH(bool, closed);
    ShownMainWindow main;
    ModalWatcher boxes;
    // Has to come before close(), which returns only once the box is answered.
    boxes.Expect({ QMessageBox::StandardButton(answerButton), answerKey, {} });

    main.window.close();

    QCOMPARE(boxes.Seen().size(), 1);
    const SeenBox& box = boxes.Seen().first();
    QCOMPARE(box.title, QStringLiteral("Close Velorin"));
    QVERIFY(box.text.startsWith(QStringLiteral("Do you want to quit Velorin?\r\n")));
    QCOMPARE(box.icon, QMessageBox::Warning);
    QCOMPARE(box.defaultButton, QMessageBox::No);
    QCOMPARE(main.window.isVisible(), !closed);
}

// Keys the file has are its own (the About item among them); keys it lacks take the English
// texts rather than leaving their items blank.
void MainWindowTest::partialLanguageFile()
{
    // The parts of ShownMainWindow are made one by one here, because the language file must be in
    // place before the window's constructor runs.
    TempAppFolder app(TempAppFolder::Languages::None);
    // The escapes are the UTF-8 bytes of the two Korean syllables compared below, three bytes for
    // each.
    app.Write(QStringLiteral("LANGUAGE/ENU.txt"),
        "[Language]\nMSG_MENU_ABOUT=\xEC\xA0\x95\xEB\xB3\xB4(&A)\nMSG_MENU_HELP=&Hilfe\n");
    TVelorinDataBase dataBase;
    TfrmMain window(dataBase, app.Path());
    window.show();
    const auto text = [&](const char* name) { return window.findChild<QAction*>(QLatin1String(name))->text(); };
    QCOMPARE(text("About1"), QString::fromUtf8("정보(&A)"));
    // Only the start is compared, as a menu text can carry its shortcut after a tab.
    QVERIFY(text("mHelp").startsWith(QStringLiteral("&Hilfe")));
    QVERIFY(text("mExit").startsWith(QStringLiteral("E&xit")));
    QCOMPARE(text("mConfig"), QStringLiteral("&Preferences..."));
}

void MainWindowTest::exitAsksNothing()
{
    ShownMainWindow main;
    ModalWatcher boxes;
    // The zero timer fires once exec() is running. Triggered before it, the quit would find no
    // loop to end, and exec() would not return.
    QTimer::singleShot(0, main.Find<QAction>("mExit"), &QAction::trigger);
    QCOMPARE(QApplication::exec(), 0);
    QVERIFY(boxes.Seen().isEmpty());
}

void MainWindowTest::webAddressesFollowTheLanguage()
{
    // KOR has addresses of its own; ENU and DEU both get the general ones.
    QCOMPARE(HelpAddress(QStringLiteral("KOR")), QStringLiteral(VELORIN_HELP_URL_KOR));
    QCOMPARE(HelpAddress(QStringLiteral("ENU")), QStringLiteral(VELORIN_HELP_URL));
    QCOMPARE(HomeAddress(QStringLiteral("KOR")), QStringLiteral(VELORIN_HOME_URL_KOR));
    QCOMPARE(HomeAddress(QStringLiteral("DEU")), QStringLiteral(VELORIN_HOME_URL));

    ShownMainWindow main;
    QList<QUrl> opened;
    // Records the addresses instead of opening a browser. The handler refers to the local list, so
    // it must not outlive this function.
    UrlOpener::SetHandler([&](const QUrl& url) { opened << url; });
    main.Find<QAction>("mHelp")->trigger();
    main.Find<QAction>("mGoUrl")->trigger();
    // Taken away before the comparisons, because a failing QCOMPARE returns at once and would
    // leave the handler with a dangling reference.
    UrlOpener::SetHandler({});
    const QString code = main.window.Context().LanguageCode;
    QCOMPARE(opened, (QList<QUrl>{ QUrl(HelpAddress(code)), QUrl(HomeAddress(code)) }));
    QCOMPARE(main.Find<QAction>("mGoUrl")->text().remove(QLatin1Char('&')), HomeAddress(code)); // its key marked
}

void MainWindowTest::failedStartIsReportedAndEnds()
{
    TempAppFolder app;
    // rmdir removes only an empty folder. With its name then taken by a file, the data folder
    // cannot be made.
    QDir(app.Path()).rmdir(QStringLiteral("DATA"));
    app.Write(QStringLiteral("DATA"), "a file where the data folder should be");
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Retry)); // the same again
    // Both answers are queued before the window is made, since the boxes come up inside its
    // constructor: Retry meets the same file and leads to the second box, Cancel gives up.
    boxes.Expect(ModalWatcher::Click(QMessageBox::Cancel));

    TVelorinDataBase dataBase;
    TfrmMain window(dataBase, app.Path());

    QVERIFY(!window.StoreOpened());
    QCOMPARE(boxes.Seen().size(), 2);
    QCOMPARE(boxes.Seen()[1].objectName, QStringLiteral("retryBox"));
    QCOMPARE(boxes.Seen()[1].icon, QMessageBox::Critical);
    QVERIFY2(boxes.Seen()[1].text.contains(QDir::toNativeSeparators(app.File(QStringLiteral("DATA")))),
        qPrintable(boxes.Seen()[1].text));
}

QTEST_MAIN(MainWindowTest)
#include "MainWindowTest.moc"
