// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Window titles are the captions given, letter for letter. The X11 platform appends Qt's
// application display name to every title that does not end with it ("Confirm — Velorin v1.3"),
// so the program must not set one.
#include "support/ModalWatcher.h"
#include "support/TimingWindow.h"
#include "ui/widgets/ErrorReport.h"
#include "ui/widgets/MessageBoxes.h"

#include <QApplication>
#include <QTest>

class WindowTitlesTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void titlesAreTheCaptions();

private:
    QTemporaryDir m_config;
};

void WindowTitlesTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void WindowTitlesTest::titlesAreTheCaptions()
{
    TimingWindow main(At(2026, 12, 17, 12, 0));
    QCOMPARE(main.Main().windowTitle(), QStringLiteral("Velorin v1.3"));
    // Unset, the display name falls back to the application's name, and the platform adds nothing.
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());

    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::No));
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    main.Main().close();
    ShowInformation(&main.Main(), QStringLiteral("Refused"));
    ShowErrorBox(QStringLiteral("Failed"));
    QCOMPARE(boxes.Seen().size(), 3);
    QCOMPARE(boxes.Seen()[0].title, QStringLiteral("Close Velorin"));
    QCOMPARE(boxes.Seen()[1].title, QStringLiteral("Velorin v1.3"));
    QCOMPARE(boxes.Seen()[2].title, QStringLiteral("Velorin v1.3"));

    QString dialogTitle;
    boxes.Expect([&](QDialog& dialog) {
        dialogTitle = dialog.windowTitle();
        dialog.reject();
    });
    QTest::mouseClick(main.Find<QWidget>("btAddTaskLog"), Qt::LeftButton);
    QCOMPARE(dialogTitle, QStringLiteral("Add Task History"));
    QCOMPARE(QGuiApplication::applicationDisplayName(), QCoreApplication::applicationName());
}

QTEST_MAIN(WindowTitlesTest)
#include "WindowTitlesTest.moc"
