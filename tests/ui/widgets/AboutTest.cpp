// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/uAbout.h"

#include "core/settings/uTranslation.h"
#include "support/FakeClock.h"

#include <QLabel>
#include <QTest>

namespace {

using Points = QList<QPoint>;

// Checks an about box that draws an analogue clock: where the hands lie at a given time, and which
// clicks and keys close the box. Each test run builds its own ShownAbout, which holds the clock at
// a chosen time and shows the box. Functions ending in _data fill rows that Qt Test feeds one at a
// time to the test of the same name, which fetches the columns by name. Hands are compared as
// point lists, not as pixels.
Points HourHand(const ClockHands& h)
{
    // Lists compare by position, so this order must match the order of points in the data rows.
    return { h.hourTip, h.hourTail, h.hourSide1, h.hourSide2 };
}

Points MinuteHand(const ClockHands& h)
{
    return { h.minuteTip, h.minuteTail, h.minuteSide1, h.minuteSide2 };
}

Points SecondHand(const ClockHands& h)
{
    return { h.secondTip, h.secondTail };
}

// An about box over a held clock, shown as the About command shows it.
struct ShownAbout {
    explicit ShownAbout(const QTime& time = QTime(10, 0))
        : clock(QDateTime(QDate(2026, 12, 17), time))
    {
        about.show();
    }
    // Members are built in this order and destroyed in reverse, so the clock is set before the box
    // exists and the translation outlives the box that was given it.
    FakeClock clock;
    TTranslationList translation;
    TfrmAbout about{ translation, nullptr };
};

} // namespace

class AboutTest : public QObject {
    Q_OBJECT

private slots:
    void handsAtTheTime_data();
    void handsAtTheTime();
    void eachTickRedrawsAtTheNewTime();
    void clickAnywhereCloses_data();
    void clickAnywhereCloses();
    void onlyEscapeClosesFromTheKeyboard_data();
    void onlyEscapeClosesFromTheKeyboard();
};

void AboutTest::handsAtTheTime_data()
{
    QTest::addColumn<QTime>("time");
    QTest::addColumn<Points>("hour");
    QTest::addColumn<Points>("minute");
    QTest::addColumn<Points>("second");
    // The centre is (42, 40) and y grows downwards. At three the tip lies 42 to the right (84),
    // the tail 5 to the left (37), and the sides one above and one below the hand.
    const Points threeOClockHour{ { 84, 40 }, { 37, 40 }, { 42, 41 }, { 42, 39 } };
    const Points fullHourMinute{ { 42, -8 }, { 42, 47 }, { 43, 40 }, { 41, 40 } };
    const Points zeroSecond{ { 42, -8 }, { 42, 48 } };
    QTest::newRow("03:00:00") << QTime(3, 0) << threeOClockHour << fullHourMinute << zeroSecond;
    QTest::newRow("15:00:00 draws as 03:00:00") << QTime(15, 0) << threeOClockHour << fullHourMinute << zeroSecond;
    QTest::newRow("12:00:00") << QTime(12, 0) << Points{ { 42, -2 }, { 42, 45 }, { 43, 40 }, { 41, 40 } }
                              << fullHourMinute << zeroSecond;
    // The 999 ms must not round up to the next second or nudge a hand.
    QTest::newRow("milliseconds ignored") << QTime(3, 0, 0, 999) << threeOClockHour << fullHourMinute << zeroSecond;
}

void AboutTest::handsAtTheTime()
{
    QFETCH(QTime, time);
    QFETCH(Points, hour);
    QFETCH(Points, minute);
    QFETCH(Points, second);
    ShownAbout box(time);
    const ClockHands& hands = box.about.Hands();
    QCOMPARE(HourHand(hands), hour);
    QCOMPARE(MinuteHand(hands), minute);
    QCOMPARE(SecondHand(hands), second);
}

void AboutTest::eachTickRedrawsAtTheNewTime()
{
    ShownAbout box(QTime(3, 0));
    box.clock.Advance(15 * 1000);
    // Called directly, so the test needs neither a running event loop nor a real wait.
    box.about.Timer1Timer();
    // Fifteen seconds: the second hand points right, its tail left of the centre.
    QCOMPARE(SecondHand(box.about.Hands()), (Points{ { 90, 40 }, { 34, 40 } }));
}

void AboutTest::clickAnywhereCloses_data()
{
    QTest::addColumn<QString>("where");
    // The empty name stands for the box itself, since findChild looks up only its children.
    for (const char* name : { "Image1", "PaintBox1", "Label2", "Label3", "" })
        QTest::newRow(*name ? name : "frame") << QString::fromLatin1(name);
}

void AboutTest::clickAnywhereCloses()
{
    QFETCH(QString, where);
    ShownAbout box;
    QWidget* target = where.isEmpty() ? &box.about : box.about.findChild<QWidget*>(where);
    QVERIFY(target);
    QTest::mouseClick(target, Qt::LeftButton, {}, where.isEmpty() ? QPoint(0, 0) : target->rect().center());
    // The click must have closed the box by the time mouseClick returns, as nothing here waits.
    QVERIFY(!box.about.isVisible());
}

void AboutTest::onlyEscapeClosesFromTheKeyboard_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("closes");
    QTest::newRow("Escape") << int(Qt::Key_Escape) << true;
    QTest::newRow("Enter") << int(Qt::Key_Return) << false;
    QTest::newRow("Space") << int(Qt::Key_Space) << false;
    QTest::newRow("letter") << int(Qt::Key_A) << false;
}

void AboutTest::onlyEscapeClosesFromTheKeyboard()
{
    QFETCH(int, key);
    QFETCH(bool, closes);
    ShownAbout box;
    QTest::keyClick(&box.about, Qt::Key(key));
    // Checks both directions: Escape must hide the box, and the other keys must leave it visible.
    QCOMPARE(!box.about.isVisible(), closes);
}

// Supplies a main with the application object that widgets need.
QTEST_MAIN(AboutTest)
#include "AboutTest.moc"
