// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/PanelParts.h"

#include "ui/widgets/Theme.h"

#include <QPushButton>
#include <QToolButton>

namespace {

// Designed sizes, scaled with the system font where they are used.
constexpr int kBarHeight = 27;
constexpr QSize kButtonSize(41, 21);
constexpr QSize kEndButtonSize(20, 21);
constexpr int kCaptionIndent = 4;
constexpr int kGapAfterCaption = 8;

QSize ScaledSize(QSize designed)
{
    return { Theme::Scaled(designed.width()), Theme::Scaled(designed.height()) };
}

// Theme::Style has to replace the @ names, which Qt's style sheets do not know. The TitleBar
// selector goes by the class name, so the two must be renamed together; the button rules reach the
// bar's child buttons.
const char* const kTitleBarStyle
    = "TitleBar { color: @titleText; border: none; border-bottom: 1px solid @titleEdge;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @titleTop, stop:1 @titleBottom); }"
      "QPushButton { color: @buttonText; border: 1px solid @buttonEdge; border-radius: 2px; padding: 0;"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @paper, stop:1 @buttonBottom); }"
      "QPushButton:hover { border-color: @hoverEdge; background: @hoverFill; }"
      "QPushButton:pressed { background: @pressedFill; }"
      "QPushButton:disabled { color: @disabledText; border-color: @disabledEdge; background: @disabledFill; }"
      "QToolButton { border: 1px solid transparent; border-radius: 2px; background: transparent; }"
      "QToolButton:hover { border-color: @hoverEdge; background: @hoverFill; }"
      "QToolButton:pressed { background: @pressedFill; }";

} // namespace

// firstButtonX is a designed position, scaled once here; ButtonsStart takes the stored value as it
// is.
TitleBar::TitleBar(const char* name, const QString& caption, int firstButtonX, QWidget* parent)
    : QLabel(parent)
    , m_firstButtonX(Theme::Scaled(firstButtonX))
{
    setObjectName(QLatin1String(name));
    setTextFormat(Qt::PlainText);
    setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    setIndent(Theme::Scaled(kCaptionIndent));
    QFont captionFont = PixelFont(QStringLiteral("Tahoma"), 12);
    captionFont.setBold(true);
    setFont(captionFont);
    // The height depends on the finished bold font, and PlaceButtons centres the buttons in it.
    setFixedHeight(Theme::LineHeight(captionFont, kBarHeight));
    setStyleSheet(Theme::Style(kTitleBarStyle));
    setText(caption);
}

// The bar is the button's parent and keeps its pointer in m_buttons, so the caller may connect the
// button but must not delete it. Buttons stand in the order they were added.
QPushButton* TitleBar::AddButton(const char* name, const QString& caption)
{
    auto* button = new QPushButton(caption, this);
    button->setObjectName(QLatin1String(name));
    button->setFont(PixelFont(QStringLiteral("Tahoma"), 11));
    // Tab reaches the button; a click leaves the focus where it was, on the grid.
    button->setFocusPolicy(Qt::TabFocus);
    // Only a first size: PlaceButtons sets the scaled geometry right after.
    button->resize(kButtonSize);
    m_buttons.append(button);
    PlaceButtons();
    return button;
}

QToolButton* TitleBar::AddEndButton(const char* name, const QIcon& picture, const QString& hint)
{
    m_endButton = new QToolButton(this);
    m_endButton->setObjectName(QLatin1String(name));
    m_endButton->setIcon(picture);
    m_endButton->setIconSize(ScaledSize(QSize(16, 16)));
    m_endButton->setAutoRaise(true);
    m_endButton->setToolTip(hint);
    m_endButton->setFocusPolicy(Qt::TabFocus);
    m_endButton->resize(kEndButtonSize);
    PlaceButtons();
    return m_endButton;
}

// A new caption can move the buttons and change the minimum width, so the buttons are placed again
// and the layout is told to ask for the size hints anew.
void TitleBar::SetCaption(const QString& caption)
{
    setText(caption);
    PlaceButtons();
    updateGeometry();
}

void TitleBar::resizeEvent(QResizeEvent* event)
{
    QLabel::resizeEvent(event);
    PlaceButtons();
}

// Unscaled, a caption 90 wide ends at 4 + 90 + 8 = 102: a first button designed at 80 moves to
// 102, one designed at 120 stays there.
int TitleBar::ButtonsStart() const
{
    const int captionEnd = indent() + fontMetrics().horizontalAdvance(text()) + Theme::Scaled(kGapAfterCaption);
    return std::max(m_firstButtonX, captionEnd);
}

// Unscaled, three buttons from 100 end at 100 + 3 * 40 + 1 = 221; the gap of 8 and the end
// button's 20 + 3 make 252. The sums follow PlaceButtons, so a change there belongs here too.
QSize TitleBar::minimumSizeHint() const
{
    // Neighbours share their one-pixel border.
    const int buttonsEnd = ButtonsStart() + int(m_buttons.size()) * (Theme::Scaled(kButtonSize.width()) - 1) + 1;
    const int endButton = m_endButton ? Theme::Scaled(kEndButtonSize.width()) + 3 : 0;
    return { buttonsEnd + Theme::Scaled(kGapAfterCaption) + endButton, height() };
}

void TitleBar::PlaceButtons()
{
    const QSize buttonSize = ScaledSize(kButtonSize);
    // This serves the end button as well, since both kinds are designed 21 high.
    const int top = (height() - buttonSize.height()) / 2;
    int x = ButtonsStart();
    for (QPushButton* button : m_buttons) {
        button->setGeometry(QRect(QPoint(x, top), buttonSize));
        x += buttonSize.width() - 1; // neighbours share their one-pixel border
    }
    if (m_endButton) {
        const QSize endSize = ScaledSize(kEndButtonSize);
        // Tied to the right edge, so each resize has to place it again.
        m_endButton->setGeometry(QRect(QPoint(width() - endSize.width() - 3, top), endSize));
    }
}

QFont PixelFont(const QString& family, int pixels)
{
    return Theme::ScaledFont(family, pixels);
}
