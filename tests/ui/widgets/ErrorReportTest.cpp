// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A store failure seen by the user: one box that says what was being done, the file and the
// engine's reason once; nothing is written and the program goes on.
#include "support/ModalWatcher.h"
#include "support/StoreTestKit.h"
#include "support/TimingWindow.h"

#include <QDir>
#include <QTest>

class ErrorReportTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void lockedDatabaseAtStart();

private:
    QTemporaryDir m_config;
};

void ErrorReportTest::initTestCase()
{
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_config.path()));
}

void ErrorReportTest::lockedDatabaseAtStart()
{
    TimingWindow main(At(2026, 11, 24, 9, 0));
    ModalWatcher boxes;
    boxes.Expect(ModalWatcher::Click(QMessageBox::Ok));
    {
        SecondConnection other(main.dataBase.Session().DatabasePath(), QStringLiteral("BEGIN IMMEDIATE"));
        QVERIFY(other.Locked());
        main.ClickStart(QStringLiteral("Write"));
    }

    QCOMPARE(boxes.Seen().size(), 1);
    const SeenBox& box = boxes.Seen().first();
    QCOMPARE(box.objectName, QStringLiteral("errorBox"));
    QCOMPARE(box.icon, QMessageBox::Critical);
    QCOMPARE(box.text,
        QStringLiteral("Could not write to \"TaskLog.DAT\" in the database file %1.\nReason: database is locked")
            .arg(QDir::toNativeSeparators(main.dataBase.Session().DatabasePath())));
    QVERIFY(main.Entries().isEmpty());
    QVERIFY(!main.Timing().TimerRunning());

    // With the lock gone the same click works.
    main.ClickStart(QStringLiteral("Write"));
    QVERIFY(main.Timing().TimerRunning());
    QCOMPARE(main.Entries().size(), 1);
}

QTEST_MAIN(ErrorReportTest)
#include "ErrorReportTest.moc"
