// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/formats/ColorText.h"

#include <QTest>

// Checks both directions between stored colour text and QColor with tables of cases, then chains
// them. The text is either a known name or a number whose lowest byte is red, the reverse of the
// order in QColor's constructor.
class ColorTextTest : public QObject {
    Q_OBJECT

private slots:
    void reading_data();
    void reading();
    void writing_data();
    void writing();
    void writtenTextReadsBack();
};

void ColorTextTest::reading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<bool>("ok");
    QTest::newRow("a name") << "clRed" << QColor(255, 0, 0) << true;
    QTest::newRow("a name in other case") << "CLNAVY" << QColor(0, 0, 128) << true;
    QTest::newRow("lower-case name") << "clfuchsia" << QColor(255, 0, 255) << true;
    // 0x56 is blue 86, 0x34 green 52 and 0x12 red 18, so the digits run opposite to the QColor
    // arguments.
    QTest::newRow("hex is blue-green-red") << "$00563412" << QColor(18, 52, 86) << true;
    QTest::newRow("hex in lower case") << "$00ff8040" << QColor(64, 128, 255) << true;
    QTest::newRow("short hex") << "$FF" << QColor(255, 0, 0) << true;
    QTest::newRow("decimal is blue-green-red") << "65280" << QColor(0, 255, 0) << true;
    QTest::newRow("decimal zero") << "0" << QColor(0, 0, 0) << true;
    QTest::newRow("top byte ignored") << "$FF0000FF" << QColor(255, 0, 0) << true;
    QTest::newRow("empty") << "" << QColor(Qt::black) << false;
    QTest::newRow("unknown name") << "clBtnFace" << QColor(Qt::black) << false;
    QTest::newRow("dollar alone") << "$" << QColor(Qt::black) << false;
    QTest::newRow("not hex") << "$00GG0000" << QColor(Qt::black) << false;
    // 2^32, one more than the largest value 32 bits hold; it must be refused, not wrapped round to
    // a black that counts as read.
    QTest::newRow("hex beyond 32 bits") << "$100000000" << QColor(Qt::black) << false;
    QTest::newRow("decimal beyond 32 bits") << "4294967296" << QColor(Qt::black) << false;
    QTest::newRow("negative") << "-1" << QColor(Qt::black) << false;
    QTest::newRow("0x is not our prefix") << "0xFF" << QColor(Qt::black) << false;
    QTest::newRow("blanks around") << " clRed" << QColor(Qt::black) << false;
    QTest::newRow("cut off name") << "clRe" << QColor(Qt::black) << false;
}

void ColorTextTest::reading()
{
    QFETCH(QString, text);
    QFETCH(QColor, color);
    QFETCH(bool, ok);
    // Starts as the opposite of the expected result, so a reader that never sets the flag fails
    // the second comparison.
    bool readOk = !ok;
    QCOMPARE(ColorFromText(text, &readOk), color);
    QCOMPARE(readOk, ok);
}

void ColorTextTest::writing_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("text");
    QTest::newRow("a named colour by name") << QColor(255, 0, 0) << "clRed";
    QTest::newRow("black") << QColor(0, 0, 0) << "clBlack";
    QTest::newRow("silver") << QColor(192, 192, 192) << "clSilver";
    QTest::newRow("alpha does not matter") << QColor(0, 128, 128, 10) << "clTeal";
    QTest::newRow("other as hex, blue first") << QColor(18, 52, 86) << "$00563412";
    QTest::newRow("hex digits upper case") << QColor(171, 205, 239) << "$00EFCDAB";
    // Only an exact match gets a name: red 255, green 0 and blue 1 become 01, 00, FF after the
    // zero top byte.
    QTest::newRow("one off a name") << QColor(255, 0, 1) << "$000100FF";
}

void ColorTextTest::writing()
{
    QFETCH(QColor, color);
    QFETCH(QString, text);
    QCOMPARE(ColorToText(color), text);
}

void ColorTextTest::writtenTextReadsBack()
{
    // These are already in the form the writer chooses, so a round trip must give them back
    // unchanged.
    const QStringList stored{ QStringLiteral("clRed"), QStringLiteral("clAqua"), QStringLiteral("$00563412"),
        QStringLiteral("$00000001") };
    for (const QString& text : stored)
        QCOMPARE(ColorToText(ColorFromText(text)), text);
    // Other accepted spellings come back in the writer's form: the name regains its capital, and
    // 255 is 0xFF, pure red, which has a name.
    QCOMPARE(ColorToText(ColorFromText(QStringLiteral("clwhite"))), QStringLiteral("clWhite"));
    QCOMPARE(ColorToText(ColorFromText(QStringLiteral("255"))), QStringLiteral("clRed"));
}

QTEST_GUILESS_MAIN(ColorTextTest)
#include "ColorTextTest.moc"
