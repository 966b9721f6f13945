// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/Theme.h"

#include "ui/tasks/ArrowPictures.h"
#include "ui/widgets/ColorPicker.h"
#include "ui/widgets/Logo.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace {

// The application font for one test, put back afterwards.
class AppFont {
public:
    // The member initialiser of m_saved runs before this body, so it still reads the old font.
    // Saving it after setFont() would restore the wrong one.
    explicit AppFont(const QFont& font) { QApplication::setFont(font); }
    ~AppFont() { QApplication::setFont(m_saved); }

private:
    QFont m_saved = QApplication::font();
};

// A size in points becomes pixels through the screen's resolution, so the scale it leads to
// differs between screens.
QFont PointFont(qreal points)
{
    QFont font(u"Sans Serif"_s);
    font.setPointSizeF(points);
    return font;
}

// A size in pixels does not depend on the screen, so the tests can expect fixed numbers from it.
QFont PixelHighFont(int pixels)
{
    QFont font(u"Sans Serif"_s);
    font.setPixelSize(pixels);
    return font;
}

// Looks for a picture of exactly this size; one that the icon would have to scale does not count.
bool HasPictureOf(const QIcon& icon, QSize devicePixels)
{
    return icon.availableSizes().contains(devicePixels);
}

} // namespace

class ThemeTest : public QObject {
    Q_OBJECT

private slots:
    void styleWordsBecomeColoursAndSizes_data();
    void styleWordsBecomeColoursAndSizes();
    void fontScaleFollowsTheSystemFont_data();
    void fontScaleFollowsTheSystemFont();
    void lineHeightHoldsATallFont();
    void picturesHaveDevicePixelsAtTheirRatio();
};

void ThemeTest::styleWordsBecomeColoursAndSizes_data()
{
    QTest::addColumn<QFont>("font");
    QTest::addColumn<QString>("sheet");
    QTest::addColumn<QString>("expected");
    QTest::newRow("named colours") << PixelHighFont(12) << u"a { color: @titleText; background: @selection; }"_s
                                   << u"a { color: rgb(60,60,60); background: rgb(244,253,187); }"_s;
    QTest::newRow("sizes at the designed font")
        << PixelHighFont(12) << u"height: @px(20); padding: 0 @px(14);"_s << u"height: 20px; padding: 0 14px;"_s;
    // The design is drawn for a font 12 pixels high, so 24 pixels give a scale of 2 and @px(20)
    // becomes 40px.
    QTest::newRow("sizes at twice the font") << PixelHighFont(24) << u"height: @px(20);"_s << u"height: 40px;"_s;
    // A misspelt name stays in the sheet where it can be seen, rather than turning black.
    QTest::newRow("unknown name") << PixelHighFont(12) << u"color: @nothing; x: @paper"_s
                                  << u"color: @nothing; x: rgb(255,255,255)"_s;
}

void ThemeTest::styleWordsBecomeColoursAndSizes()
{
    QFETCH(QFont, font);
    QFETCH(QString, sheet);
    QFETCH(QString, expected);
    // Has to be in place before Style() is called, since the sizes follow the application font.
    // Its destructor puts the old font back even when a failed comparison returns early.
    const AppFont appFont(font);
    QCOMPARE(Theme::Style(sheet.toLatin1().constData()), expected);
    // A colour that is not opaque is written as rgba() with its alpha from 0 to 255; the opaque
    // ones in the rows above come out as rgb().
    QCOMPARE(Theme::Css(Theme::kEngraveLight), u"rgba(255,255,255,220)"_s);
}

void ThemeTest::fontScaleFollowsTheSystemFont_data()
{
    // A point is 1/72 inch, so points * dpi / 72 gives pixels, and dividing by 12 gives the scale.
    // At 96 dpi, 9 points are 12 pixels and scale 1; 16 points are about 21.3 pixels and scale
    // 1.78.
    const qreal dpi = QGuiApplication::primaryScreen()->logicalDotsPerInchY();
    QTest::addColumn<QFont>("font");
    QTest::addColumn<qreal>("scale");
    // On a screen below 96 dpi, 9 points come out under 12 pixels, so the expected value needs the
    // same floor of 1 that FontScale() keeps.
    QTest::newRow("usual 9 points") << PointFont(9) << std::max<qreal>(1, 9 * dpi / 72 / 12);
    QTest::newRow("16 points") << PointFont(16) << 16 * dpi / 72 / 12;
    QTest::newRow("18 pixels") << PixelHighFont(18) << 1.5;
    // 9 / 12 would be 0.75, but the scale never goes below 1.
    QTest::newRow("smaller keeps the design") << PixelHighFont(9) << 1.0;
}

void ThemeTest::fontScaleFollowsTheSystemFont()
{
    QFETCH(QFont, font);
    QFETCH(qreal, scale);
    const AppFont appFont(font);
    QCOMPARE(Theme::FontScale(), scale);
    // At 18 pixels the scale is 1.5, so 20 becomes 30 and the 12-pixel font below becomes 18.
    QCOMPARE(Theme::Scaled(20), qRound(20 * scale));
    QCOMPARE(Theme::ScaledFont(u"Tahoma"_s, 12, true).pixelSize(), qRound(12 * scale));
}

void ThemeTest::lineHeightHoldsATallFont()
{
    const AppFont appFont(PixelHighFont(12));
    QCOMPARE(Theme::LineHeight(PixelHighFont(12), 22), 22);
    // A font much taller than the system's (a title, a script that draws high) still fits.
    const QFont tall = PixelHighFont(40);
    // Only a lower bound, because the real height of a 40-pixel font depends on the fonts
    // installed.
    QVERIFY(Theme::LineHeight(tall, 22) >= QFontMetrics(tall).height());
}

void ThemeTest::picturesHaveDevicePixelsAtTheirRatio()
{
    // The size is given in layout units and the ratio multiplies it: 32 by 35 at ratio 2 is a
    // picture of 64 by 70 pixels that still takes up 32 by 35.
    const QPixmap logo = VelorinLogo(QSize(32, 35), 2);
    QCOMPARE(logo.size(), QSize(64, 70));
    QCOMPARE(logo.devicePixelRatio(), 2.0);
    QCOMPARE(logo.deviceIndependentSize(), QSizeF(32, 35));

    for (const QIcon& arrow : { UpArrowPicture(), DownArrowPicture(), SortOrderPicture() }) {
        QVERIFY(HasPictureOf(arrow, QSize(16, 16)));
        QVERIFY(HasPictureOf(arrow, QSize(32, 32)));
        // Asks for 16 by 16 on a screen of ratio 2, which the 32-pixel picture fills without being
        // enlarged.
        const QPixmap sharp = arrow.pixmap(QSize(16, 16), 2.0);
        QCOMPARE(sharp.size(), QSize(32, 32));
    }

    ColorPicker picker;
    const auto* swatch = picker.findChild<QToolButton*>(u"swatch0"_s);
    QVERIFY(swatch);
    // The icon needs a picture at twice its layout size to stay sharp at ratio 2.
    QVERIFY(HasPictureOf(swatch->icon(), swatch->iconSize() * 2));
}

QTEST_MAIN(ThemeTest)
#include "ThemeTest.moc"
