// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"
#include "ui/overview/ChartAxes.h"

#include <QVector>
#include <QWidget>

// One task's time per day: a bar and a point of a line at each day that has time, the line's
// points marked with the day's total. Dates along the bottom ("yyyy-mm-dd"), durations up the
// left ("hh:nn:ss"). No legend.
class DayChart : public QWidget {
    Q_OBJECT
public:
    explicit DayChart(QWidget* parent);

    void SetTitle(const QString& title);
    QString Title() const { return m_title; }
    // The titles of the bottom and the left axis, "Date" and "Duration" at first.
    void SetAxisTitles(const QString& dates, const QString& durations);
    QString DateAxisTitle() const { return m_dateTitle; }
    QString DurationAxisTitle() const { return m_durationTitle; }
    // Days in ascending order; the axes take the ranges that fit them again.
    void SetDays(const QVector<DayTotal>& days);
    void Clear();
    int PointCount() const { return int(m_days.size()); }
    // The mark of a point of the line: the day's total as "hh:nn:ss".
    QString PointMark(int index) const;
    // Along the bottom, Julian day numbers; up the left, milliseconds.
    AxisRange DayRange() const { return m_dayRange; }
    AxisRange DurationRange() const { return m_durationRange; }
    // Narrows (percent above 100) or widens (below 100) both ranges; see Zoomed.
    void Zoom(int percent);

    // Where the bars and the line are drawn, below the title box and the top label's half.
    QRectF PlotArea() const;
    // Where each label of the left axis is written.
    QVector<QRectF> DurationLabelBoxes(const QRectF& plot) const;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QPointF At(const QRectF& plot, double day, double ms) const;
    void PaintAxes(QPainter& painter, const QRectF& plot) const;
    void PaintBars(QPainter& painter, const QRectF& plot) const;
    void PaintLine(QPainter& painter, const QRectF& plot) const;

    QString m_title;
    QString m_dateTitle;
    QString m_durationTitle;
    QVector<DayTotal> m_days;
    AxisRange m_dayRange;
    AxisRange m_durationRange;
};
