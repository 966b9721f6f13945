// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times drawn from glyphs looked up once, and the label that shows them without repainting what
// lies beneath it.
#include "ui/widgets/FittingLabel.h"
#include "ui/widgets/TimeGlyphs.h"
#include "ui/widgets/TimeLabel.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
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

// Counts the paint events a widget receives.
struct PaintCount : QObject {
    explicit PaintCount(QWidget* widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

const char* const kBox = "QFrame#box { border: 1px solid #808080; background: qlineargradient(x1:0, y1:0, x2:0, "
                         "y2:1, stop:0 %1, stop:1 #c0a060); }";

// A box like the header's, with a gradient and a border, holding one label.
struct Box {
    explicit Box(QLabel* shown)
        : label(shown)
    {
        frame.setObjectName(QStringLiteral("box"));
        frame.setStyleSheet(QString::fromLatin1(kBox).arg(QStringLiteral("#fffff0")));
        auto* row = new QHBoxLayout(&frame);
        row->setContentsMargins(6, 0, 6, 0);
        label->setParent(&frame);
        label->setFont(PixelFont(15, true));
        label->setFixedSize(90, 25);
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, QColor(0xff, 0x80, 0x80));
        label->setPalette(palette);
        row->addWidget(label);
        frame.resize(110, 25);
    }
    QFrame frame;
    QLabel* label;
};

} // namespace

class TimeTextTest : public QObject {
    Q_OBJECT

private slots:
    void glyphsLookAsQtDrawsTheText_data();
    void glyphsLookAsQtDrawsTheText();
    void otherTextIsLeftToTheCaller_data();
    void otherTextIsLeftToTheCaller();
    void labelRepaintsOnlyItself();
    void labelLooksAsAPlainLabel_data();
    void labelLooksAsAPlainLabel();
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

// A new time paints the label alone: the box and its gradient beneath are not painted again.
void TimeTextTest::labelRepaintsOnlyItself()
{
    Box box(new TimeLabel);
    box.label->setText(u"00:00:00"_s);
    box.frame.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box.frame));
    QCoreApplication::processEvents();
    PaintCount frame(&box.frame);
    PaintCount label(box.label);
    for (int second = 1; second <= 5; ++second) {
        box.label->setText(u"00:00:0%1"_s.arg(second));
        QCoreApplication::processEvents();
    }
    QCOMPARE(frame.count, 0);
    QCOMPARE(label.count, 5);
    QVERIFY(box.label->testAttribute(Qt::WA_OpaquePaintEvent)); // the style sheet's polish kept it
}

void TimeTextTest::labelLooksAsAPlainLabel_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("boxTop"); // the box's gradient changes after the first paint
    QTest::newRow("a time") << u"12:34:56"_s << QString();
    QTest::newRow("words, as Qt draws them") << u"Stop failed"_s << QString();
    QTest::newRow("a time on a restyled box") << u"01:02:03"_s << u"#e0ffe0"_s;
}

// Drawn over the picture of its box, the label shows just what a plain label in the same box shows.
void TimeTextTest::labelLooksAsAPlainLabel()
{
    QFETCH(QString, text);
    QFETCH(QString, boxTop);
    Box timed(new TimeLabel);
    Box plain(new QLabel);
    for (Box* box : { &timed, &plain }) {
        box->label->setText(text);
        box->frame.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box->frame));
    }
    QCOMPARE(timed.frame.grab().toImage(), plain.frame.grab().toImage());
    if (boxTop.isEmpty())
        return;
    for (Box* box : { &timed, &plain })
        box->frame.setStyleSheet(QString::fromLatin1(kBox).arg(boxTop));
    QCoreApplication::processEvents();
    QCOMPARE(timed.frame.grab().toImage(), plain.frame.grab().toImage());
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
