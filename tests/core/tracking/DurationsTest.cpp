// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/tracking/Durations.h"

#include <QTest>

// Checks two pure functions against tables of values: DurationText, which writes milliseconds as
// hours, minutes and seconds, and BarPercent, which gives a value's share of a maximum as a whole
// percentage. The rows sit at the edges, where truncation, rounding, large counts or a zero
// maximum would change the result.
class DurationsTest : public QObject {
    Q_OBJECT

private slots:
    void durationText_data();
    void durationText();
    void barPercent_data();
    void barPercent();
};

void DurationsTest::durationText_data()
{
    QTest::addColumn<qint64>("ms");
    QTest::addColumn<QString>("text");
    // Being qint64, these keep the products below in 64 bits and give the rows the type their
    // column requires.
    constexpr qint64 s = 1000, h = 3600 * s;
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("fraction of a second truncated") << qint64(999) << "00:00:00";
    QTest::newRow("one second") << s << "00:00:01";
    QTest::newRow("one hour, exactly") << h << "01:00:00";
    // At 86,399,999 ms the text must not round up to 24:00:00.
    QTest::newRow("just under a day") << 24 * h - 1 << "23:59:59";
    QTest::newRow("a whole day is 24 hours, not zero") << 24 * h << "24:00:00";
    QTest::newRow("25 hours are not the hour past the day") << 25 * h + 4 * s << "25:00:04";
    QTest::newRow("26 and a half hours") << 26 * h + 30 * 60 * s << "26:30:00";
    QTest::newRow("three digits of hours") << 100 * h << "100:00:00";
    // 2,592,005,000 ms is more than a signed 32-bit number can hold.
    QTest::newRow("beyond 24.8 days, past a 32-bit count") << qint64(30) * 24 * h + 5 * s << "720:00:05";
    QTest::newRow("a year") << qint64(8760) * h + 59 * s << "8760:00:59";
    // A negative duration is shown as zero, without a minus sign.
    QTest::newRow("clock set back shows zero") << -5 * s << "00:00:00";
}

void DurationsTest::durationText()
{
    QFETCH(qint64, ms);
    QFETCH(QString, text);
    QCOMPARE(DurationText(ms), text);
}

void DurationsTest::barPercent_data()
{
    QTest::addColumn<qint64>("value");
    QTest::addColumn<qint64>("maximum");
    QTest::addColumn<int>("percent");
    QTest::newRow("one of three hours") << qint64(1) << qint64(3) << 33;
    QTest::newRow("the largest is full") << qint64(3) << qint64(3) << 100;
    QTest::newRow("two of three rounds up") << qint64(2) << qint64(3) << 67;
    // An exact half goes to the even neighbour: 12.5 becomes 12 here, while 37.5 in the next row
    // becomes 38. Rounding halves upwards would give 13.
    QTest::newRow("half down to even") << qint64(1) << qint64(8) << 12; // 12.5
    QTest::newRow("half up to even") << qint64(3) << qint64(8) << 38; // 37.5
    // A maximum of zero must give 0 and not lead to a division by zero.
    QTest::newRow("all zero") << qint64(0) << qint64(0) << 0;
    QTest::newRow("zero of something") << qint64(0) << qint64(5) << 0;
}

void DurationsTest::barPercent()
{
    QFETCH(qint64, value);
    QFETCH(qint64, maximum);
    QFETCH(int, percent);
    QCOMPARE(BarPercent(value, maximum), percent);
}

QTEST_GUILESS_MAIN(DurationsTest)
#include "DurationsTest.moc"
