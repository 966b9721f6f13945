// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/history/DayBar.h"

#include "core/AppContext.h"
#include "core/tracking/Durations.h"
#include "ui/widgets/DateTimeFields.h"
#include "ui/widgets/FixedTimeSize.h"
#include "ui/widgets/Theme.h"

#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QToolButton>

namespace {

// The buttons' own look. The bar takes its colour from its palette: a style sheet on the bar would
// have its day total, which changes each second, drawn through the style sheet's rules each time.
const char* const kButtonStyle
    = "QPushButton { color: @buttonText; border: 1px solid @buttonEdge; border-radius: 2px; padding: 1px @px(10);"
      " background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @paper, stop:1 @buttonBottom); }"
      "QPushButton:hover, QToolButton:hover { border-color: @hoverEdge; background: @hoverFill; }"
      "QPushButton:pressed, QToolButton:pressed { background: @pressedFill; }"
      "QPushButton:focus, QToolButton:focus { border-color: @hoverEdge; }"
      "QToolButton { border: 1px solid transparent; border-radius: 2px; background: transparent; }";

// Returns the control it was given with its own type kept, so that a control can be made, named
// and stored in one expression.
template <class Control> Control* Named(Control* control, const char* name)
{
    control->setObjectName(QLatin1String(name));
    return control;
}

QToolButton* ArrowButton(const char* name, Qt::ArrowType arrow, QWidget* parent)
{
    auto* button = Named(new QToolButton(parent), name);
    button->setArrowType(arrow);
    button->setAutoRaise(true);
    // Reached by Tab but not by a click, so clicking an arrow leaves the keyboard focus where it
    // was.
    button->setFocusPolicy(Qt::TabFocus);
    return button;
}

// "Previous day (Alt+Left)": what a button does and its key.
QString Hint(const QString& text, const QKeySequence& keys)
{
    return QStringLiteral("%1 (%2)").arg(text, keys.toString(QKeySequence::NativeText));
}

} // namespace

DayBar::DayBar(QWidget* parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("panDayBar"));
    QPalette colours = palette();
    colours.setColor(QPalette::Window, Theme::kToolbar);
    setPalette(colours);
    // A plain child widget doesn't paint its own background, so without this the palette's Window
    // colour wouldn't show.
    setAutoFillBackground(true);
    // Creates the controls, so it has to come before they are styled and connected.
    BuildLayout();
    for (QWidget* button : std::initializer_list<QWidget*>{ btPrevDay, btNextDay, btToday })
        button->setStyleSheet(Theme::Style(kButtonStyle));
    connect(btPrevDay, &QToolButton::clicked, this, &DayBar::PreviousDayClicked);
    connect(btNextDay, &QToolButton::clicked, this, &DayBar::NextDayClicked);
    connect(btToday, &QPushButton::clicked, this, &DayBar::TodayClicked);
    connect(dpDay, &QDateEdit::dateChanged, this, &DayBar::DayPicked);
}

void DayBar::BuildLayout()
{
    btPrevDay = ArrowButton("btPrevDay", Qt::LeftArrow, this);
    dpDay = MakeDateField(this, "dpDay");
    btNextDay = ArrowButton("btNextDay", Qt::RightArrow, this);
    btToday = Named(new QPushButton(QStringLiteral("Today"), this), "btToday");
    btToday->setFocusPolicy(Qt::TabFocus);
    lblDayTotalCaption = Named(new QLabel(QStringLiteral("Day total"), this), "lblDayTotalCaption");
    lblDayTotal = Named(new QLabel(DurationText(0), this), "lblDayTotal");
    QFont bold = lblDayTotal->font();
    bold.setBold(true);
    lblDayTotal->setFont(bold);
    // The widest date of the locale's form shows whole.
    const QString widest = dpDay->locale().toString(QDate(2000, 12, 28), dpDay->displayFormat());
    dpDay->setMinimumWidth(dpDay->fontMetrics().horizontalAdvance(widest) + Theme::Scaled(36));
    setFixedHeight(Theme::LineHeight(font(), 28));

    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    row->setSpacing(4);
    for (QWidget* control : std::initializer_list<QWidget*>{ btPrevDay, dpDay, btNextDay, btToday })
        row->addWidget(control);
    row->addSpacing(Theme::Scaled(12));
    row->addWidget(lblDayTotalCaption);
    row->addWidget(lblDayTotal);
    // Takes up the spare width, which keeps the controls together at the left.
    row->addStretch(1);

    setTabOrder(btPrevDay, dpDay);
    setTabOrder(dpDay, btNextDay);
    setTabOrder(btNextDay, btToday);
}

QKeySequence DayBar::PreviousDayKeys()
{
    // The tool tip's hint is made from these keys too, so a change here shows there as well.
    return QKeySequence(Qt::ALT | Qt::Key_Left);
}

QKeySequence DayBar::NextDayKeys()
{
    return QKeySequence(Qt::ALT | Qt::Key_Right);
}

QKeySequence DayBar::TodayKeys()
{
    return QKeySequence(Qt::ALT | Qt::Key_Home);
}

void DayBar::SetDay(const QDate& day, const QDate& today)
{
    // Both calls below can emit dateChanged, which would reach DayPicked as if the user had picked
    // a date.
    const QSignalBlocker quiet(dpDay);
    // The limit goes first: just after midnight the new day lies beyond yesterday's maximum, and
    // the field wouldn't accept it.
    dpDay->setMaximumDate(today);
    dpDay->setDate(day);
    // No day after today can be shown, so the button is enabled only while an earlier day is.
    btNextDay->setEnabled(day < today);
}

int DayBar::CaptionWidth() const
{
    // The gap beside the caption counts too, since the layout drops it along with a hidden
    // caption.
    return lblDayTotalCaption->sizeHint().width() + layout()->spacing();
}

QSize DayBar::minimumSizeHint() const
{
    // Gives the width needed without the caption, whether or not it is showing; otherwise the bar
    // could never become narrow enough to hide it. If the controls need 400 pixels with a caption
    // width of 80, the result is 320 in both states.
    QSize size = QWidget::minimumSizeHint();
    // isHidden rather than isVisible: before the bar is first shown the caption isn't visible yet,
    // but the layout already counts it.
    if (!lblDayTotalCaption->isHidden())
        size.rwidth() -= CaptionWidth();
    return size;
}

void DayBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    // With the minimum at 320 and the caption at 80, the caption shows from 400 pixels on. The
    // limit doesn't depend on the caption's present state, so showing or hiding it can't make it
    // flip back.
    lblDayTotalCaption->setVisible(width() >= minimumSizeHint().width() + CaptionWidth());
}

void DayBar::SetTotalMs(qint64 totalMs)
{
    const QString total = DurationText(totalMs);
    // The total grows each second while the day holds the running entry.
    if (total.size() != m_totalLength) {
        // The label's size is worked out again only when the text gains or loses a character, not
        // at each second's new total.
        m_totalLength = total.size();
        FixSizeForTimes(lblDayTotal, m_totalLength);
    }
    lblDayTotal->setText(total);
}

// Each text falls back to English when the context has none. The arrow buttons, the date field and
// the total have no text that says what they are, so screen readers get it as an accessible name;
// btToday's caption already says it.
void DayBar::ApplyLanguage(const AppContext& context)
{
    const QString previous = context.TextOr("MSG_PREVIOUS_DAY", QStringLiteral("Previous day"));
    const QString next = context.TextOr("MSG_NEXT_DAY", QStringLiteral("Next day"));
    const QString today = context.TextOr("MSG_TODAY", QStringLiteral("Today"));
    const QString shown = context.TextOr("MSG_SHOWN_DAY", QStringLiteral("Day shown"));
    const QString total = context.TextOr("MSG_DAY_TOTAL", QStringLiteral("Day total"));
    btPrevDay->setToolTip(Hint(previous, PreviousDayKeys()));
    btPrevDay->setAccessibleName(previous);
    btNextDay->setToolTip(Hint(next, NextDayKeys()));
    btNextDay->setAccessibleName(next);
    btToday->setText(today);
    btToday->setToolTip(Hint(today, TodayKeys()));
    dpDay->setToolTip(shown);
    dpDay->setAccessibleName(shown);
    lblDayTotalCaption->setText(total);
    lblDayTotal->setAccessibleName(total);
    lblDayTotal->setToolTip(total);
}
