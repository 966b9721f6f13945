// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDate>
#include <QWidget>

struct AppContext;
class QDateEdit;
class QLabel;
class QPushButton;
class QToolButton;

// The history's day bar: the previous and next day, the day shown in a date field with its
// calendar, a button back to today, and the day's total. It only says which day the user asked
// for; the panel decides what is shown and tells the bar.
class DayBar : public QWidget {
    Q_OBJECT
public:
    explicit DayBar(QWidget* parent);

    // The day shown, and today: no day after today can be chosen.
    void SetDay(const QDate& day, const QDate& today);
    void SetTotalMs(qint64 totalMs);
    void ApplyLanguage(const AppContext& context);
    // The total's caption gives way first: the bar asks only for the room of its controls.
    QSize minimumSizeHint() const override;
    // The keys that step the days, for the bar's hints.
    static QKeySequence PreviousDayKeys();
    static QKeySequence NextDayKeys();
    static QKeySequence TodayKeys();

protected:
    void resizeEvent(QResizeEvent* event) override;

signals:
    void PreviousDayClicked();
    void NextDayClicked();
    void TodayClicked();
    void DayPicked(const QDate& day);

private:
    void BuildLayout();
    int CaptionWidth() const;

    QToolButton* btPrevDay = nullptr;
    QDateEdit* dpDay = nullptr;
    QToolButton* btNextDay = nullptr;
    QPushButton* btToday = nullptr;
    QLabel* lblDayTotalCaption = nullptr;
    QLabel* lblDayTotal = nullptr;
    qsizetype m_totalLength = 0;
};
