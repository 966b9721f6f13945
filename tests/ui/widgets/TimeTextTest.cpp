// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The stopwatch's label that shows long times whole.
#include "ui/widgets/FittingLabel.h"

#include <QApplication>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

// Sized in pixels, so the widths measured below do not change with the screen's resolution.
QFont PixelFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

} // namespace

class TimeTextTest : public QObject {
    Q_OBJECT

private slots:
    void fittingLabelShowsLongTimesWhole_data();
    void fittingLabelShowsLongTimesWhole();
};

void TimeTextTest::fittingLabelShowsLongTimesWhole_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("shrinks");
    // The box is measured from this very text, so it must fit with its font untouched.
    QTest::newRow("a time that fits keeps its font") << u"00:00:00"_s << false;
    QTest::newRow("a run of 126 hours") << u"126:00:00"_s << true;
    QTest::newRow("a year") << u"8760:00:00"_s << true;
}

// The stopwatch's face has a time box of fixed size.
void TimeTextTest::fittingLabelShowsLongTimesWhole()
{
    QFETCH(QString, time);
    QFETCH(bool, shrinks);
    FittingLabel label(time);
    label.setAlignment(Qt::AlignCenter);
    const QFont font = PixelFont(21, true);
    label.setFont(font);
    // The width is rounded up, with 2 pixels to spare: enough for eight characters, but not for
    // the extra digit of "126:00:00" at 21 pixels.
    label.setFixedSize(qCeil(QFontMetricsF(font).horizontalAdvance(u"00:00:00"_s)) + 2, 25);
    const QFont shown = label.ShownFont();
    // QFont compares the requested attributes, pixel size among them, so a shrunk font counts as
    // different and an untouched one as equal.
    QCOMPARE(shown != font, shrinks);
    // Measured against contentsRect(), the room left inside any frame and margins, rather than the
    // label's full width.
    QVERIFY(QFontMetricsF(shown).horizontalAdvance(time) <= label.contentsRect().width());
}

QTEST_MAIN(TimeTextTest)
#include "TimeTextTest.moc"
