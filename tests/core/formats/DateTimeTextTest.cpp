// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/formats/DateTimeText.h"

#include <QTest>

class DateTimeTextTest : public QObject {
    Q_OBJECT

private slots:
    void readsBackToTheSecond_data();
    void readsBackToTheSecond();
    void midnightIsTheDateAlone();
    void eachLocaleKeepsItsOwnClock();
};

void DateTimeTextTest::readsBackToTheSecond_data()
{
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QDateTime>("moment");
    const QStringList locales{ QStringLiteral("en_US"), QStringLiteral("en_GB"), QStringLiteral("de_DE"),
        QStringLiteral("ko_KR"), QStringLiteral("ja_JP"), QStringLiteral("C") };
    const QList<QDateTime> moments{
        QDateTime(QDate(2026, 12, 17), QTime(13, 5, 9)), // afternoon: 12-hour clocks must keep PM
        QDateTime(QDate(2026, 1, 2), QTime(0, 0, 1)), // a second after midnight
        QDateTime(QDate(2026, 12, 31), QTime(23, 59, 59)), // last second of the year
        QDateTime(QDate(2001, 7, 4), QTime(12, 0, 0)), // noon; a two-digit year would read back wrong
    };
    for (const QString& locale : locales)
        for (const QDateTime& moment : moments)
            QTest::addRow("%s %s", qPrintable(locale), qPrintable(moment.toString(Qt::ISODate))) << locale << moment;
}

void DateTimeTextTest::readsBackToTheSecond()
{
    QFETCH(QString, locale);
    QFETCH(QDateTime, moment);
    const QLocale loc(locale);
    const QString text = DateTimeToText(moment, loc);
    QCOMPARE(TextToDateTime(text, loc), moment);
    // milliseconds are not shown and not read back
    QCOMPARE(TextToDateTime(DateTimeToText(moment.addMSecs(999), loc), loc), moment);
}

void DateTimeTextTest::midnightIsTheDateAlone()
{
    const QLocale loc(QStringLiteral("en_US"));
    const QDateTime midnight(QDate(2026, 12, 17), QTime(0, 0));
    QCOMPARE(DateTimeToText(midnight, loc), QStringLiteral("12/17/2026"));
    QCOMPARE(TextToDateTime(QStringLiteral("12/17/2026"), loc), midnight);
    QCOMPARE(
        DateTimeToText(QDateTime(QDate(2026, 12, 17), QTime(13, 5, 9)), loc), QStringLiteral("12/17/2026 1:05:09 PM"));
}

// The time format is worked out once per locale: the next locale must not get the last one's clock.
void DateTimeTextTest::eachLocaleKeepsItsOwnClock()
{
    const QTime afternoon(13, 5, 9);
    const QList<std::pair<QString, QString>> expected{
        { QStringLiteral("en_US"), QStringLiteral("1:05:09 PM") },
        { QStringLiteral("de_DE"), QStringLiteral("13:05:09") },
        { QStringLiteral("ko_KR"), QStringLiteral("오후 1:05:09") },
        { QStringLiteral("en_GB"), QStringLiteral("13:05:09") },
        { QStringLiteral("en_US"), QStringLiteral("1:05:09 PM") },
    };
    for (const auto& [name, text] : expected) {
        const QLocale locale(name);
        QCOMPARE(locale.toString(afternoon, LongTimeFormat(locale)), text);
    }
}

QTEST_GUILESS_MAIN(DateTimeTextTest)
#include "DateTimeTextTest.moc"
