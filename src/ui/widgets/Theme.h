// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QColor>
#include <QFont>
#include <QPalette>
#include <QString>

class QApplication;
class QWidget;

// The program's one look: a light palette that holds whatever the desktop's palette is, every
// colour the program draws, and sizes that follow the user's system font.
namespace Theme {

// Surfaces and lines
inline constexpr QColor kPaper{ 255, 255, 255 };
inline constexpr QColor kInk{ 0, 0, 0 };
inline constexpr QColor kFrameLine{ 202, 202, 202 };
inline constexpr QColor kSelection{ 244, 253, 187 }; // selected rows, hovered tabs, splitter handles
inline constexpr QColor kSelectedOrderText{ 255, 128, 64 };
inline constexpr QColor kTabFace{ 240, 240, 240 };
inline constexpr QColor kTabMark{ 255, 215, 0 };
inline constexpr QColor kToolbar{ 236, 233, 216 };
inline constexpr QColor kHighlight{ 48, 140, 198 };
inline constexpr QColor kToolTip{ 255, 255, 220 };
inline constexpr QColor kLink{ 0, 0, 255 };
inline constexpr QColor kLinkVisited{ 255, 0, 255 };

// The main window's header
inline constexpr QColor kHeaderTop{ 240, 230, 180 };
inline constexpr QColor kHeaderBottom{ 230, 210, 140 };
inline constexpr QColor kHeaderEdge{ 150, 150, 160 };
inline constexpr QColor kHeaderTitle{ 82, 82, 82 };
inline constexpr QColor kEngraveLight{ 255, 255, 255, 220 };
inline constexpr QColor kHeaderCaption{ 128, 128, 128 };
inline constexpr QColor kBoxTop{ 255, 252, 238 };
inline constexpr QColor kBoxBottom{ 244, 236, 200 };
inline constexpr QColor kRunning{ 255, 128, 128 }; // the timed task's name and time, its row's bar
inline constexpr QColor kStopFailed{ 200, 0, 0 };

// Title bars, title bands and their buttons
inline constexpr QColor kTitleText{ 60, 60, 60 };
inline constexpr QColor kTitleEdge{ 190, 182, 150 };
inline constexpr QColor kTitleTop{ 255, 252, 238 };
inline constexpr QColor kTitleBottom{ 238, 228, 186 };
inline constexpr QColor kBandLeft{ 240, 230, 180 };
inline constexpr QColor kBandRight{ 255, 250, 230 };
inline constexpr QColor kButtonText{ 40, 40, 40 };
inline constexpr QColor kButtonEdge{ 176, 166, 128 };
inline constexpr QColor kButtonBottom{ 242, 238, 222 };
inline constexpr QColor kHoverEdge{ 206, 160, 40 };
inline constexpr QColor kHoverFill{ 250, 238, 160 };
inline constexpr QColor kPressedFill{ 240, 218, 120 };
inline constexpr QColor kDisabledText{ 165, 165, 165 };
inline constexpr QColor kDisabledEdge{ 214, 208, 190 };
inline constexpr QColor kDisabledFill{ 246, 243, 232 };

// Grid bars: the day total of a task that is not running
inline constexpr QColor kBarFill{ 255, 255, 0 };
inline constexpr QColor kBarRest{ 255, 255, 255 };
inline constexpr QColor kBarText{ 0, 0, 0 };

// Charts
inline constexpr QColor kChartTop{ 234, 238, 246 };
inline constexpr QColor kSilver{ 192, 192, 192 };
inline constexpr QColor kMarkFrame{ 128, 128, 128 };
inline constexpr QColor kPieLabel{ 96, 96, 96 };
inline constexpr QColor kDayBar{ 128, 255, 0 };
inline constexpr QColor kDayLine{ 255, 128, 128 };
inline constexpr QColor kChartGrid{ 212, 208, 200 };
// The pie's slices take these in turn.
inline constexpr QColor kSlices[] = { { 230, 80, 70 }, { 70, 160, 80 }, { 250, 200, 50 }, { 60, 110, 200 },
    { 240, 140, 50 }, { 140, 90, 180 }, { 60, 180, 190 }, { 200, 90, 150 }, { 150, 190, 60 }, { 120, 120, 120 },
    { 180, 130, 80 }, { 100, 160, 230 }, { 220, 110, 110 }, { 40, 120, 110 }, { 210, 180, 120 }, { 90, 90, 160 } };

// Pictures: the logo, the about box, the tray frames, the order arrows and the colour swatches
inline constexpr QColor kGold{ 150, 110, 40 };
inline constexpr QColor kLogoFaceLight{ 255, 248, 220 };
inline constexpr QColor kLogoFaceDark{ 225, 195, 110 };
inline constexpr QColor kLogoHand{ 82, 82, 82 };
inline constexpr QColor kAboutRingLight{ 255, 236, 170 };
inline constexpr QColor kAboutRingDark{ 200, 160, 70 };
inline constexpr QColor kAboutRim{ 170, 130, 60 };
inline constexpr QColor kAboutText{ 82, 82, 82 };
inline constexpr QColor kTrayFace{ 255, 246, 214 };
inline constexpr QColor kTrayHand{ 200, 60, 60 };
inline constexpr QColor kArrowFill{ 70, 110, 180 };
inline constexpr QColor kArrowEdge{ 40, 60, 110 };
inline constexpr QColor kSwatchFrame{ 128, 128, 128 };

// The stopwatch window
inline constexpr QColor kWatchText{ 39, 163, 249 };
inline constexpr QColor kWatchKey{ 254, 239, 1 }; // cut out of the face: the window's shape
inline constexpr QColor kWatchCaseEdge{ 38, 44, 56 };
inline constexpr QColor kWatchMetalTop{ 104, 116, 136 };
inline constexpr QColor kWatchMetalMiddle{ 66, 76, 94 };
inline constexpr QColor kWatchMetalBottom{ 44, 52, 66 };
inline constexpr QColor kWatchShine{ 255, 255, 255, 70 };
inline constexpr QColor kWatchGlassTop{ 250, 252, 255 };
inline constexpr QColor kWatchGlassBottom{ 218, 232, 246 };
inline constexpr QColor kWatchOutline{ 24, 30, 40 };
inline constexpr QColor kWatchWellTop{ 30, 36, 46 };
inline constexpr QColor kWatchWellBottom{ 120, 132, 150 };
inline constexpr QColor kWatchWellFace{ 232, 236, 242 };
inline constexpr QColor kStartEdge{ 30, 120, 40 };
inline constexpr QColor kStartFill{ 70, 190, 80 };
inline constexpr QColor kStartDownEdge{ 20, 90, 30 };
inline constexpr QColor kStartDownFill{ 40, 140, 50 };
inline constexpr QColor kStopEdge{ 150, 30, 30 };
inline constexpr QColor kStopFill{ 225, 70, 70 };
inline constexpr QColor kStopDownEdge{ 120, 20, 20 };
inline constexpr QColor kStopDownFill{ 170, 40, 40 };

// The light palette every window is drawn with.
QPalette LightPalette();
// Gives the whole program its own light look, in the Fusion style that honours the palette, so
// that a dark desktop palette cannot put dark text on dark ground.
void PinLightLook(QApplication& application);

// A colour as style sheets write it: "rgb(r,g,b)", or "rgba(r,g,b,a)" when not opaque.
QString Css(const QColor& color);
// A style sheet whose "@name" words are the colours named here ("@selection", "@paper", ...) and
// whose "@px(n)" words are n designed pixels scaled with the system font.
QString Style(const char* sheet);

// The system font's size against the 12 pixels the program's sizes were designed for: 1 with
// the usual 9-point system font at 96 dots per inch, more with a larger one.
qreal FontScale();
// A designed size in pixels scaled with the system font.
int Scaled(int designedPixels);
// A font of the given family whose designed pixel height is scaled with the system font.
QFont ScaledFont(const QString& family, int designedPixels, bool bold = false);
// A height that holds a line of the font: the designed height scaled, or the font's own line
// height with a little room when that is more (fonts differ in how tall they draw).
int LineHeight(const QFont& font, int designedHeight);

// The pixel ratio to draw pictures at for the widget's screen (the largest of all screens when
// the widget is none).
qreal PictureRatio(const QWidget* widget = nullptr);

} // namespace Theme
