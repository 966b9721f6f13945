// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/Theme.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHash>
#include <QPalette>
#include <QRegularExpression>
#include <QScreen>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <cmath>

namespace Theme {

namespace {

// Sets one light palette and style for the program, writes colours as style sheet text and scales
// designed pixel sizes. All scaling rests on one factor, the system font's height in pixels over
// the designed height below. Style fills the placeholders of a sheet from the colour table and
// through that same scaling. The font is read anew at each call, so sheets and sizes already
// handed out keep their old scale when it changes.
constexpr qreal kDesignedFontPixels = 12;

// The colours that style sheets name, by the word that follows "@".
const QHash<QString, QColor>& StyleColours()
{
    // Built once, on the first call. Keys are case-sensitive; a colour without a row here, such as
    // kInk, cannot be named in a style sheet.
    static const QHash<QString, QColor> colours = {
        { QStringLiteral("paper"), kPaper },
        { QStringLiteral("frameLine"), kFrameLine },
        { QStringLiteral("selection"), kSelection },
        { QStringLiteral("tabFace"), kTabFace },
        { QStringLiteral("tabMark"), kTabMark },
        { QStringLiteral("toolbar"), kToolbar },
        { QStringLiteral("headerTop"), kHeaderTop },
        { QStringLiteral("headerBottom"), kHeaderBottom },
        { QStringLiteral("headerEdge"), kHeaderEdge },
        { QStringLiteral("headerTitle"), kHeaderTitle },
        { QStringLiteral("headerCaption"), kHeaderCaption },
        { QStringLiteral("boxTop"), kBoxTop },
        { QStringLiteral("boxBottom"), kBoxBottom },
        { QStringLiteral("running"), kRunning },
        { QStringLiteral("stopFailed"), kStopFailed },
        { QStringLiteral("titleText"), kTitleText },
        { QStringLiteral("titleEdge"), kTitleEdge },
        { QStringLiteral("titleTop"), kTitleTop },
        { QStringLiteral("titleBottom"), kTitleBottom },
        { QStringLiteral("bandLeft"), kBandLeft },
        { QStringLiteral("bandRight"), kBandRight },
        { QStringLiteral("buttonText"), kButtonText },
        { QStringLiteral("buttonEdge"), kButtonEdge },
        { QStringLiteral("buttonBottom"), kButtonBottom },
        { QStringLiteral("hoverEdge"), kHoverEdge },
        { QStringLiteral("hoverFill"), kHoverFill },
        { QStringLiteral("pressedFill"), kPressedFill },
        { QStringLiteral("disabledText"), kDisabledText },
        { QStringLiteral("disabledEdge"), kDisabledEdge },
        { QStringLiteral("disabledFill"), kDisabledFill },
        { QStringLiteral("watchText"), kWatchText },
        { QStringLiteral("aboutText"), kAboutText },
    };
    return colours;
}

qreal SystemFontPixels()
{
    const QFont font = QGuiApplication::font();
    // pixelSize() is -1 for a font set in points, which is converted below.
    if (font.pixelSize() > 0)
        return font.pixelSize();
    const QScreen* screen = QGuiApplication::primaryScreen();
    const qreal dpi = screen ? screen->logicalDotsPerInchY() : 96;
    // A point is 1/72 inch: 9 points at 96 dots per inch give 9 * 96 / 72 = 12 pixels.
    return font.pointSizeF() * dpi / 72;
}

} // namespace

QPalette LightPalette()
{
    // This constructor derives a whole palette from one button colour, so roles not set below,
    // such as the light and dark edges, come from it too.
    QPalette palette(kTabFace);
    const auto set = [&palette](QPalette::ColorRole role, const QColor& active, const QColor& disabled) {
        palette.setColor(QPalette::Active, role, active);
        // These roles look the same whether or not the window has the focus.
        palette.setColor(QPalette::Inactive, role, active);
        palette.setColor(QPalette::Disabled, role, disabled);
    };
    set(QPalette::Window, kTabFace, kTabFace);
    set(QPalette::WindowText, kInk, kDisabledText);
    set(QPalette::Base, kPaper, kTabFace);
    set(QPalette::AlternateBase, kTabFace, kTabFace);
    set(QPalette::Text, kInk, kDisabledText);
    set(QPalette::PlaceholderText, kMarkFrame, kDisabledText);
    set(QPalette::Button, kTabFace, kTabFace);
    set(QPalette::ButtonText, kInk, kDisabledText);
    set(QPalette::BrightText, kPaper, kPaper);
    set(QPalette::ToolTipBase, kToolTip, kToolTip);
    set(QPalette::ToolTipText, kInk, kInk);
    set(QPalette::Highlight, kHighlight, kChartGrid);
    set(QPalette::HighlightedText, kPaper, kPaper);
    set(QPalette::Link, kLink, kLink);
    set(QPalette::LinkVisited, kLinkVisited, kLinkVisited);
    return palette;
}

void PinLightLook(QApplication& application)
{
    // create() gives null when the style is not available: the current style then stays, and the
    // palette is still set.
    if (QStyle* fusion = QStyleFactory::create(QStringLiteral("Fusion")))
        application.setStyle(fusion);
    // Set after the style, because a change of style may reset the palette.
    application.setPalette(LightPalette());
}

QString Css(const QColor& color)
{
    if (color.alpha() == 255)
        return QStringLiteral("rgb(%1,%2,%3)").arg(color.red()).arg(color.green()).arg(color.blue());
    return QStringLiteral("rgba(%1,%2,%3,%4)").arg(color.red()).arg(color.green()).arg(color.blue()).arg(color.alpha());
}

QString Style(const char* sheet)
{
    // Group 1 holds the digits of "@px(n)", group 2 a colour's name. A name takes in all the
    // letters that follow, so "@paperx" is looked up as "paperx".
    static const QRegularExpression word(QStringLiteral("@(?:px\\((\\d+)\\)|([A-Za-z]+))"));
    const QString text = QString::fromLatin1(sheet);
    QString result;
    qsizetype done = 0;
    for (const QRegularExpressionMatch& match : word.globalMatch(text)) {
        // Copies the plain text since the last word. With an 18-pixel system font "@px(10) @paper"
        // becomes "15px rgb(255,255,255)".
        result += QStringView(text).mid(done, match.capturedStart() - done);
        if (match.hasCaptured(1))
            result += QString::number(Scaled(match.captured(1).toInt())) + QStringLiteral("px");
        else if (const auto colour = StyleColours().constFind(match.captured(2)); colour != StyleColours().cend())
            result += Css(*colour);
        else
            result += match.captured(0); // left as it is, so that a misspelt name shows

        done = match.capturedEnd();
    }
    result += QStringView(text).mid(done);
    return result;
}

qreal FontScale()
{
    // A smaller system font keeps the designed sizes: they are the smallest that read well.
    return std::max<qreal>(1, SystemFontPixels() / kDesignedFontPixels);
}

int Scaled(int designedPixels)
{
    // Halves round away from zero: at a scale of 1.5, 3 designed pixels make 4.5 and so 5.
    return int(std::lround(designedPixels * FontScale()));
}

QFont ScaledFont(const QString& family, int designedPixels, bool bold)
{
    QFont font(family);
    font.setPixelSize(Scaled(designedPixels));
    font.setBold(bold);
    return font;
}

int LineHeight(const QFont& font, int designedHeight)
{
    constexpr int kRoom = 4;
    // For a designed height of 20 at scale 1, a font 18 high gives 18 + 4 = 22, which wins; one 14
    // high leaves 20.
    return std::max(Scaled(designedHeight), QFontMetrics(font).height() + kRoom);
}

qreal PictureRatio(const QWidget* widget)
{
    return widget ? widget->devicePixelRatioF() : qApp->devicePixelRatio();
}

} // namespace Theme
