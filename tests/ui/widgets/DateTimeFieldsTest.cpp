// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The date field's pop-up calendar, opened and clicked as a user does.
#include "ui/widgets/DateTimeFields.h"
#include "support/DatePopup.h"
#include "support/FakeClock.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QDateEdit>
#include <QPushButton>
#include <QScreen>
#include <QTableView>
#include <QTest>

#include <memory>

namespace {

// A window with one date field, in the given font and locale.
struct DateFieldWindow {
    DateFieldWindow(int pixelSize, const QLocale& locale)
    {
        QFont font(QStringLiteral("Tahoma"));
        font.setPixelSize(pixelSize);
        window.setFont(font);
        window.setLocale(locale);
        field = MakeDateField(&window, "dpStartDate");
        field->setGeometry(10, 10, 12 * pixelSize, 2 * pixelSize + 8);
        window.resize(40 * pixelSize, 10 * pixelSize);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
    }

    void OpenPopup() { QVERIFY(OpenDatePopup(field)); }

    QCalendarWidget* Calendar() const { return field->calendarWidget(); }
    QTableView* Days() const { return Calendar()->findChild<QTableView*>(); }
    QWidget* Popup() const { return Calendar()->window(); }

    QWidget window;
    QDateEdit* field = nullptr;
};

// The date a cell of the day table stands for, from its number: the first week row may hold the
// end of the month before, the last two rows the start of the month after.
QDate DateOfCell(const QDate& month, int weekRow, int dayNumber)
{
    const QDate first(month.year(), month.month(), 1);
    if (weekRow == 1 && dayNumber > 7)
        return first.addMonths(-1).addDays(dayNumber - 1);
    if (weekRow >= 5 && dayNumber < 15)
        return first.addMonths(1).addDays(dayNumber - 1);
    return first.addDays(dayNumber - 1);
}

} // namespace

class DateTimeFieldsTest : public QObject {
    Q_OBJECT

private slots:
    void popupShowsSixWholeWeeks_data();
    void popupShowsSixWholeWeeks();
    void todayButtonPicksToday();
    void fieldAtItsLeastDayOpensOnThisMonth();
    void popupStaysOnTheScreen();
};

void DateTimeFieldsTest::popupShowsSixWholeWeeks_data()
{
    QTest::addColumn<QDate>("month");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<QLocale>("locale");
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    const QLocale german(QLocale::German, QLocale::Germany);
    // Weeks from Sunday: a month that starts on a Sunday shows the whole week before it first.
    QTest::newRow("1st on a Sunday, weeks from Sunday") << QDate(2026, 2, 1) << 12 << us;
    QTest::newRow("leap February on a Sunday, Korean") << QDate(2032, 2, 1) << 12 << korean;
    QTest::newRow("leap February, weeks from Monday") << QDate(2028, 2, 1) << 12 << german;
    QTest::newRow("November, 24 in the fifth row") << QDate(2026, 11, 1) << 12 << korean;
    QTest::newRow("December, 30 in the last row") << QDate(2026, 12, 1) << 12 << us;
    QTest::newRow("1st on a Sunday, large font") << QDate(2026, 2, 1) << 22 << us;
    QTest::newRow("leap February, large font, Korean") << QDate(2032, 2, 1) << 22 << korean;
    QTest::newRow("1st on a Monday, weeks from Monday, large font") << QDate(2027, 2, 1) << 22 << german;
}

void DateTimeFieldsTest::popupShowsSixWholeWeeks()
{
    QFETCH(QDate, month);
    QFETCH(int, pixelSize);
    QFETCH(QLocale, locale);
    DateFieldWindow form(pixelSize, locale);

    // Each of the six rows is clicked at the top, the middle and the bottom of a cell: the day in
    // that cell is the one chosen, and the pop-up closes.
    const int column = 3;
    for (int weekRow = 1; weekRow <= 6; ++weekRow) {
        for (int edge : { -1, 0, 1 }) {
            form.field->setDate(month.addDays(14));
            form.OpenPopup();
            QTableView* days = form.Days();
            const QModelIndex cell = days->model()->index(weekRow, column);
            const QRect rect = days->visualRect(cell);
            QVERIFY2(days->viewport()->rect().contains(rect),
                qPrintable(QStringLiteral("week row %1 is cut: %2,%3 %4x%5 in a viewport %6 high")
                               .arg(weekRow)
                               .arg(rect.x())
                               .arg(rect.y())
                               .arg(rect.width())
                               .arg(rect.height())
                               .arg(days->viewport()->height())));
            const QPoint at(rect.center().x(),
                edge < 0       ? rect.top() + 1
                    : edge > 0 ? rect.bottom() - 1
                               : rect.center().y());
            const int dayNumber = cell.data().toInt();
            QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, at);
            QCOMPARE(form.field->date(), DateOfCell(month, weekRow, dayNumber));
            QTRY_VERIFY(!form.Popup()->isVisible());
        }
    }
}

void DateTimeFieldsTest::todayButtonPicksToday()
{
    FakeClock clock(At(2031, 7, 14, 9, 30));
    DateFieldWindow form(12, QLocale(QLocale::English, QLocale::UnitedStates));
    form.field->setDate(QDate(2020, 5, 5));
    form.OpenPopup();
    auto* today = form.Calendar()->findChild<QPushButton*>(QStringLiteral("btToday"));
    QVERIFY(today);
    QVERIFY(form.Popup()->rect().contains(
        today->geometry().translated(today->parentWidget()->mapTo(form.Popup(), QPoint()))));
    QTest::mouseClick(today, Qt::LeftButton);
    QCOMPARE(form.field->date(), QDate(2031, 7, 14));
    QTRY_VERIFY(!form.Popup()->isVisible());
}

// A search's open end is its field's least day. The calendar is made at the first opening, and
// opens on this month, not on that least day's.
void DateTimeFieldsTest::fieldAtItsLeastDayOpensOnThisMonth()
{
    FakeClock clock(At(2031, 7, 14, 9, 30));
    DateFieldWindow form(12, QLocale(QLocale::English, QLocale::UnitedStates));
    form.field->setMinimumDate(QDate(1900, 1, 1));
    form.field->setDate(QDate(1900, 1, 1));
    QVERIFY(!form.field->findChild<QCalendarWidget*>());

    form.OpenPopup();
    QCOMPARE(form.Calendar()->yearShown(), 2031);
    QCOMPARE(form.Calendar()->monthShown(), 7);
    QCOMPARE(form.field->date(), QDate(1900, 1, 1));
}

// A field at the screen's right edge. In Korean the calendar asks for less than the smallest width
// Qt gives a pop-up window, and Qt places the pop-up by what it asks for.
void DateTimeFieldsTest::popupStaysOnTheScreen()
{
    DateFieldWindow form(12, QLocale(QLocale::Korean, QLocale::SouthKorea));
    const QRect screen = form.window.screen()->availableGeometry();
    form.field->move(form.window.width() - form.field->width(), form.field->y());
    form.window.move(screen.right() + 1 - form.window.frameGeometry().width(), screen.top());
    const auto fieldRight = [&form] { return form.field->mapToGlobal(form.field->rect().topRight()).x(); };
    QTRY_VERIFY(fieldRight() > screen.right() - 8 && fieldRight() <= screen.right());

    form.OpenPopup();
    QVERIFY2(screen.contains(form.Popup()->geometry()),
        qPrintable(QStringLiteral("the pop-up spans x %1 to %2 on a screen to %3")
                       .arg(form.Popup()->geometry().left())
                       .arg(form.Popup()->geometry().right())
                       .arg(screen.right())));
}

QTEST_MAIN(DateTimeFieldsTest)
#include "DateTimeFieldsTest.moc"
