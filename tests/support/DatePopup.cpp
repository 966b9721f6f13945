// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "support/DatePopup.h"

#include <QCalendarWidget>
#include <QDateEdit>
#include <QStyleOptionComboBox>
#include <QTest>

QCalendarWidget* OpenDatePopup(QDateEdit* field)
{
    // The field draws and hit-tests its pop-up arrow as a combo box arrow.
    QStyleOptionComboBox combo;
    combo.initFrom(field);
    combo.editable = true;
    const QRect arrow = field->style()->subControlRect(QStyle::CC_ComboBox, &combo, QStyle::SC_ComboBoxArrow, field);
    QTest::mouseClick(field, Qt::LeftButton, {}, arrow.center());
    QCalendarWidget* calendar = field->calendarWidget();
    return QTest::qWaitFor([calendar] { return calendar->isVisible(); }) ? calendar : nullptr;
}
