// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/DateTimeFields.h"

#include "core/formats/DateTimeText.h"
#include "core/platform/Clock.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLayout>
#include <QPushButton>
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

private:
    QSize WithButton(QSize days) const
    {
        const QSize button = m_today->sizeHint();
        return { qMax(days.width(), button.width()), days.height() + layout()->spacing() + button.height() };
    }

    QPushButton* m_today;
};

} // namespace

void SetTodayText(const QString& text)
{
    TodayText() = text;
}

QDateEdit* MakeDateField(QWidget* parent, const char* name)
{
    auto* field = new QDateEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setDisplayFormat(ShortDateFormat());
    field->setCalendarPopup(true);

    auto* calendar = new PopupCalendar(field);
    calendar->setObjectName(QLatin1String(name) + QStringLiteral("Calendar"));
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    field->setCalendarWidget(calendar);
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
