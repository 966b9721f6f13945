// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own texts follow the system's language, and the date pop-up's "Today" the language file.
#include "ui/app/QtLanguage.h"
#include "core/settings/LanguageCode.h"
#include "core/settings/uTranslation.h"
#include "support/DatePopup.h"
#include "support/TempAppFolder.h"
#include "ui/widgets/DateTimeFields.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QTranslator>

// Checks the texts on real widgets: a message box's buttons after InstallQtTranslations, and the
// pop-up calendar's button after ApplyTodayText. Both calls change state shared by the whole
// process, so cleanup(), which Qt Test runs after every data row, puts it back before the next.
class QtLanguageTest : public QObject {
    Q_OBJECT

private slots:
    void cleanup();
    void messageBoxButtons_data();
    void messageBoxButtons();
    void todayFromTheLanguageFile_data();
    void todayFromTheLanguageFile();

private:
    // Owned by the test and deleted in cleanup(); null when no translator was installed.
    QTranslator* m_installed = nullptr;
};

void QtLanguageTest::cleanup()
{
    // Null after the rows for "Today" and after the C locale's row. The translator leaves the
    // application before it is deleted.
    if (m_installed) {
        QCoreApplication::removeTranslator(m_installed);
        delete m_installed;
        m_installed = nullptr;
    }
    SetTodayText(QStringLiteral("Today"));
}

void QtLanguageTest::messageBoxButtons_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("qmFile");
    QTest::addColumn<QString>("yes");
    QTest::addColumn<QString>("no");
    // An empty qmFile also says that no translator is expected.
    QTest::newRow("Korean") << QLocale(QLocale::Korean, QLocale::SouthKorea) << "qtbase_ko.qm"
                            << QStringLiteral("예(&Y)") << QStringLiteral("아니요(&N)");
    QTest::newRow("no translation for C: Qt's English") << QLocale::c() << QString() << "&Yes"
                                                        << "&No";
}

void QtLanguageTest::messageBoxButtons()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, qmFile);
    QFETCH(QString, yes);
    QFETCH(QString, no);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Without the file, the Korean row would get no translator and fail for a reason outside the
    // program.
    if (!qmFile.isEmpty() && !QFile::exists(folder + QLatin1Char('/') + qmFile))
        QSKIP("Qt's translations (qt6-translations-l10n) are not installed");

    // Kept in the member before the first check, so that cleanup() removes it even when a check
    // fails and returns early.
    m_installed = InstallQtTranslations(locale);
    QCOMPARE(m_installed != nullptr, !qmFile.isEmpty());
    // Made after the installation, because the button texts are translated when the buttons are
    // created. The box is never shown.
    QMessageBox box(
        QMessageBox::Warning, QStringLiteral("Title"), QStringLiteral("Text"), QMessageBox::Yes | QMessageBox::No);
    QCOMPARE(box.button(QMessageBox::Yes)->text(), yes);
    QCOMPARE(box.button(QMessageBox::No)->text(), no);
}

void QtLanguageTest::todayFromTheLanguageFile_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("today");
    QTest::newRow("shipped Korean file") << "KOR" << QByteArray() << QStringLiteral("오늘");
    QTest::newRow("shipped English file") << "ENU" << QByteArray() << "Today";
    // The file loads but has only another key, so the text must come from the program.
    QTest::newRow("a file without the key keeps the built-in text")
        << "KOR" << QByteArray("[Language]\nMSG_OK=OK\n") << "Today";
}

void QtLanguageTest::todayFromTheLanguageFile()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, file);
    QFETCH(QString, today);
    TempAppFolder app;
    // An empty column leaves the shipped file in place.
    if (!file.isEmpty())
        app.Write(QStringLiteral("LANGUAGE/%1.txt").arg(code), file);
    const TTranslationList translation(LanguageFileFor(app.Path(), code), AnsiEncodingForLanguageCode(code));
    // Without this, a file that failed to load would pass the rows that expect "Today".
    QVERIFY(translation.Loaded());

    // Set before the field and its pop-up are made.
    ApplyTodayText(translation);
    QWidget window;
    QDateEdit* field = MakeDateField(&window, "dpStartDate");
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCalendarWidget* calendar = OpenDatePopup(field);
    QVERIFY(calendar);
    auto* button = calendar->findChild<QPushButton*>(QStringLiteral("btToday"));
    QVERIFY(button);
    QCOMPARE(button->text(), today);
}

QTEST_MAIN(QtLanguageTest)
#include "QtLanguageTest.moc"
