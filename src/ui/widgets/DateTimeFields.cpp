#include "ui/widgets/DateTimeFields.h"

#include "core/formats/DateTimeText.h"
#include "core/platform/Clock.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QLayout>
#include <QPushButton>
#include <QTimeEdit>

QDateEdit* MakeDateField(QWidget* parent, const char* name)
{
    auto* field = new QDateEdit(parent);
    field->setObjectName(QLatin1String(name));
    field->setDisplayFormat(ShortDateFormat());
    field->setCalendarPopup(true);

    auto* calendar = new QCalendarWidget(field);
    calendar->setObjectName(QLatin1String(name) + QStringLiteral("Calendar"));
    calendar->setGridVisible(false);
    calendar->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
    auto* today = new QPushButton(QStringLiteral("Today"), calendar);
    today->setObjectName(QStringLiteral("btToday"));
    calendar->layout()->addWidget(today);
    QObject::connect(today, &QPushButton::clicked, calendar, [calendar] {
        const QDate date = Clock::Now().date();
        calendar->setSelectedDate(date);
        emit calendar->activated(date);
    });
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
