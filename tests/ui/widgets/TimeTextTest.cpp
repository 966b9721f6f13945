// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times drawn from glyphs looked up once, and the stopwatch's label that shows long times whole.
#include "ui/widgets/FittingLabel.h"
#include "ui/widgets/TimeGlyphs.h"

#include <QApplication>
#include <QPainter>
#include <QTest>

using namespace Qt::Literals::StringLiterals;

namespace {

QFont PixelFont(int pixels, bool bold)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    font.setBold(bold);
    return font;
}

QImage Blank(qreal ratio)
{
    QImage image(QSize(180, 30) * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::white);
    return image;
}

const QRectF kRoom(10, 3, 150, 24);

} // namespace

class TimeTextTest : public QObject {
    Q_OBJECT

private slots:
    void glyphsLookAsQtDrawsTheText_data();
    void glyphsLookAsQtDrawsTheText();
    void otherTextIsLeftToTheCaller_data();
    void otherTextIsLeftToTheCaller();
    void fittingLabelShowsLongTimesWhole_data();
    void fittingLabelShowsLongTimesWhole();
};

void TimeTextTest::glyphsLookAsQtDrawsTheText_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("ratio");
    const QFont header = PixelFont(15, true);
    QFont points(QStringLiteral("Tahoma"));
    points.setPointSizeF(9);
    QTest::newRow("header, left") << header << int(Qt::AlignLeft) << u"00:00:00"_s << 1.0;
    QTest::newRow("grid, right") << PixelFont(12, false) << int(Qt::AlignRight) << u"12:34:56"_s << 1.0;
    QTest::newRow("bar, centred") << PixelFont(12, false) << int(Qt::AlignHCenter) << u"7:08:09"_s << 1.0;
    QTest::newRow("points, hundreds of hours") << points << int(Qt::AlignLeft) << u"123:45:06"_s << 1.0;
    QTest::newRow("twice the pixels") << header << int(Qt::AlignHCenter) << u"01:59:59"_s << 2.0;
}

void TimeTextTest::glyphsLookAsQtDrawsTheText()
{
    QFETCH(QFont, font);
    QFETCH(int, alignment);
    QFETCH(QString, text);
    QFETCH(qreal, ratio);
    QImage expected = Blank(ratio);
    QImage drawn = Blank(ratio);
    {
        QPainter painter(&expected);
        painter.setFont(font);
        painter.setPen(Qt::darkRed);
        painter.drawText(kRoom, alignment | Qt::AlignVCenter | Qt::TextSingleLine, text);
    }
    {
        QPainter painter(&drawn);
        painter.setFont(font);
        painter.setPen(Qt::darkRed);
        TimeGlyphs glyphs;
        QVERIFY(glyphs.Draw(painter, kRoom, Qt::Alignment(alignment), text));
    }
    QCOMPARE(drawn, expected);
}

void TimeTextTest::otherTextIsLeftToTheCaller_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<qreal>("width");
    QTest::newRow("a dash") << u"-"_s << 150.0;
    QTest::newRow("words") << u"Stop failed"_s << 150.0;
    QTest::newRow("a decimal point") << u"12.5"_s << 150.0;
    QTest::newRow("nothing") << QString() << 150.0;
    QTest::newRow("too wide") << u"00:00:00"_s << 20.0;
}

void TimeTextTest::otherTextIsLeftToTheCaller()
{
    QFETCH(QString, text);
    QFETCH(qreal, width);
    QImage image = Blank(1);
    const QImage blank = image;
    {
        QPainter painter(&image);
        painter.setFont(PixelFont(12, false));
        TimeGlyphs glyphs;
        QVERIFY(!glyphs.Draw(painter, QRectF(0, 0, width, 24), Qt::AlignLeft, text));
    }
    QCOMPARE(image, blank);
}

void TimeTextTest::fittingLabelShowsLongTimesWhole_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<bool>("shrinks");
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
    label.setFixedSize(qCeil(QFontMetricsF(font).horizontalAdvance(u"00:00:00"_s)) + 2, 25);
    const QFont shown = label.ShownFont();
    QCOMPARE(shown != font, shrinks);
    QVERIFY(QFontMetricsF(shown).horizontalAdvance(time) <= label.contentsRect().width());
}

QTEST_MAIN(TimeTextTest)
#include "TimeTextTest.moc"
