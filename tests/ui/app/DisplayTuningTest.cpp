// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The choice between X shared memory and images sent inside the requests, made before Qt starts.
#include "ui/app/DisplayTuning.h"

#include <QTest>

class DisplayTuningTest : public QObject {
    Q_OBJECT

private slots:
    void userChoiceWins_data();
    void userChoiceWins();
};

void DisplayTuningTest::userChoiceWins_data()
{
    QTest::addColumn<QByteArray>("given"); // what the user set; "-" for nothing
    QTest::addColumn<QByteArray>("left"); // what Qt then finds; "-" for nothing
    QTest::newRow("nothing set: images in the requests") << QByteArray("-") << QByteArray("1");
    QTest::newRow("0 keeps the shared memory") << QByteArray("0") << QByteArray("-");
    QTest::newRow("1 stays") << QByteArray("1") << QByteArray("1");
    QTest::newRow("another value stays") << QByteArray("yes") << QByteArray("yes");
}

void DisplayTuningTest::userChoiceWins()
{
    QFETCH(QByteArray, given);
    QFETCH(QByteArray, left);
    if (given == "-")
        qunsetenv("QT_XCB_NO_MITSHM");
    else
        qputenv("QT_XCB_NO_MITSHM", given);
    PreferImagesInRequests();
    if (left == "-")
        QVERIFY(!qEnvironmentVariableIsSet("QT_XCB_NO_MITSHM"));
    else
        QCOMPARE(qgetenv("QT_XCB_NO_MITSHM"), left);
}

QTEST_GUILESS_MAIN(DisplayTuningTest)
#include "DisplayTuningTest.moc"
