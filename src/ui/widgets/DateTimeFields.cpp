// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/DateTimeFields.h"

#include "core/formats/DateTimeText.h"
#include "core/platform/Clock.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLayout>
#include <QPushButton>
#include <QScreen>
#include <QTimeEdit>

namespace {

QString& TodayText()
{
    static QString text = QStringLiteral("Today");
    return text;
}

// The calendar of the pop-up with a "Today" button below its days. The pop-up takes its size from
// the calendar's size hint, which counts the headings and the six week rows only; without the
// button's height the last rows were cut, and a click on a cut row scrolled the days and picked
// the day a week later.
class PopupCalendar : public QCalendarWidget {
public:
    explicit PopupCalendar(QWidget* parent)
        : QCalendarWidget(parent)
        , m_today(new QPushButton(TodayText(), this))
    {
        m_today->setObjectName(QStringLiteral("btToday"));
        layout()->addWidget(m_today);
        connect(m_today, &QPushButton::clicked, this, [this] {
            const QDate date = Clock::Now().date();
            setSelectedDate(date);
            emit activated(date);
        });
    }

    QSize minimumSizeHint() const override { return WithButton(QCalendarWidget::minimumSizeHint()); }
    QSize sizeHint() const override { return WithButton(QCalendarWidget::sizeHint()); }

protected:
    void showEvent(QShowEvent* event) override
    {
        // A field at its least day stands for no day (a search's open end): its calendar opens on
        // this month, not on the least one.
        if (selectedDate() == minimumDate()) {
            const QDate today = Clock::Now().date();
            setCurrentPage(today.year(), today.month());
        }
        KeepPopupOnScreen();
        QCalendarWidget::showEvent(event);
    }

private:
    // The field places its pop-up by this calendar's size hint, but Qt gives a pop-up window at
    // least 200 pixels: a narrow calendar (Korean month names) opened by a field at the screen's
    // right edge stood partly off the screen.
    void KeepPopupOnScreen()
    {
        QWidget* popup = window();
        if (popup == this || !popup->screen())
            return;
        const QRect screen = popup->screen()->availableGeometry();
        const QRect frame = popup->frameGeometry();
        if (frame.right() > screen.right())
            popup->move(qMax(screen.left(), screen.right() + 1 - frame.width()), frame.top());
    }

    QSize WithButton(QSize days) const
    {
        const QSize button = m_today->sizeHint();
        return { qMax(days.width(), button.width()), days.height() + layout()->spacing() + button.height() };
    }

    QPushButton* m_today;
};

// A date field that makes its pop-up calendar when it is first opened: a calendar with its arrows'
// icons takes about 300 KiB, the history shows three fields from the start, and most sessions open
// none of them.
class DateField : public QDateEdit {
public:
    using QDateEdit::QDateEdit;

protected:
    // The only way a field opens its pop-up is a press on its arrow.
    void mousePressEvent(QMouseEvent* event) override
    {
        MakeCalendarOnce();
        QDateEdit::mousePressEvent(event);
    }

private:
    void MakeCalendarOnce()
    {
        if (m_calendarMade)
            return;
        auto* calendar = new PopupCalendar(this);
        calendar->setObjectName(objectName() + QStringLiteral("Calendar"));
        calendar->setGridVisible(false);
        calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        setCalendarWidget(calendar);
        m_calendarMade = true;
    }

    bool m_calendarMade = false;
};

} // namespace

void SetTodayText(const QString& text)
{
    TodayText() = text;
}

QDateEdit* MakeDateField(QWidget* parent, const char* name)
{
    auto* field = new DateField(parent);
    field->setObjectName(QLatin1String(name));
    field->setDisplayFormat(ShortDateFormat());
    field->setCalendarPopup(true);
    return field;
}

QTimeEdit* MakeTimeField(QWidget* parent, const char* name)
{
    auto* field = new QTimeEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setDisplayFormat(LongTimeFormat());
    field->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
    return field;
}
