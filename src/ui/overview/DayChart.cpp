// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/DayChart.h"

#include "core/tracking/Durations.h"
#include "ui/overview/ChartStyle.h"
#include "ui/widgets/Theme.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {

// Draws the time of each day as a bar, with a line through the bar heights and a duration mark
// over the points. SetDays fits a day range and a duration range to the data, and Zoom then
// changes both until the next SetDays. Each paint works out the plot area afresh from the widget's
// size, the title and the duration range, and At turns days and milliseconds into pixels with
// those ranges. The order of painting matters: axes first, then bars, line and marks within a
// clip, and the title on top.
const QColor kBarColor = Theme::kDayBar;
const QColor kLineColor = Theme::kDayLine;
const QColor kGridColor = Theme::kChartGrid;
constexpr double kBarWidth = 0.2; // of a day's slot
constexpr double kBarShift = -0.1; // of the bar's width
constexpr double kMarkArrow = 8;
// The ranges of a chart without data. Their spans are not zero, because At divides by them.
const AxisRange kEmptyDays{ 0, 1 };
const AxisRange kEmptyDurations{ 0, 60'000 };

QString DayText(double julianDay)
{
    // The day steps are whole numbers, so ticks are whole days even when a zoom leaves the range
    // with fractional ends.
    return QDate::fromJulianDay(qint64(julianDay)).toString(QStringLiteral("yyyy-MM-dd"));
}

} // namespace

DayChart::DayChart(QWidget* parent)
    : QWidget(parent)
    , m_dateTitle(QStringLiteral("Date"))
    , m_durationTitle(QStringLiteral("Duration"))
    , m_dayRange(kEmptyDays)
    , m_durationRange(kEmptyDurations)
{
    setMinimumHeight(80);
}

void DayChart::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void DayChart::SetAxisTitles(const QString& dates, const QString& durations)
{
    m_dateTitle = dates;
    m_durationTitle = durations;
    update();
}

void DayChart::SetDays(const QVector<DayTotal>& days)
{
    m_days = days;
    if (days.isEmpty()) {
        m_dayRange = kEmptyDays;
        m_durationRange = kEmptyDurations;
    } else {
        qint64 longest = 0;
        for (const DayTotal& day : days)
            longest = std::max(longest, day.durationMs);
        // Takes the first and last elements as the earliest and latest day, so the days must come
        // in ascending order. A day of room on each side keeps the outer bars off the edges and
        // gives a single day a span of 2.
        m_dayRange = { double(days.front().day.toJulianDay()) - 1, double(days.back().day.toJulianDay()) + 1 };
        // Leaves 15 % of headroom: a longest day of 100 minutes gives an axis up to 115. The floor
        // of one minute keeps the span above zero when every duration is 0.
        m_durationRange = { 0, std::max(double(longest) * 1.15, kEmptyDurations.max) };
    }
    update();
}

void DayChart::Clear()
{
    SetDays({});
}

QString DayChart::PointMark(int index) const
{
    return DurationText(m_days.at(index).durationMs);
}

void DayChart::Zoom(int percent)
{
    // Both ranges shrink or grow about their middle, so the duration axis need not start at 0
    // afterwards: 115 turns 0 to 100 into 15 to 85. A press of 85 does not undo one of 115: a span
    // of 10 becomes 7 and then 9.1.
    m_dayRange = Zoomed(m_dayRange, percent);
    m_durationRange = Zoomed(m_durationRange, percent);
    update();
}

QRectF DayChart::PlotArea() const
{
    const QFontMetricsF metrics(ChartStyle::TextFont(11));
    // The widest label the left axis can show: a zoomed-out range may pass 100 hours.
    const QString widest = DurationText(qint64(std::max(m_durationRange.max, -m_durationRange.min)));
    // Room for the widest label, the upright axis title, which takes one text height, and the gaps
    // between them.
    const double left = std::max(metrics.horizontalAdvance(widest), metrics.horizontalAdvance(DurationText(0)))
        + metrics.height() + 16;
    // Two lines of text fit below the plot: the day labels and, under them, the axis title.
    const double bottom = 2 * metrics.height() + 12;
    const double top = ChartStyle::TitleBox(rect(), m_title).bottom() + metrics.height() / 2 + 6;
    // At least one pixel each way, so a very small widget still has a plot with a positive size.
    return QRectF(left, top, std::max(width() - left - 16, 1.0), std::max(height() - top - bottom, 1.0));
}

QVector<QRectF> DayChart::DurationLabelBoxes(const QRectF& plot) const
{
    const QFontMetricsF metrics(ChartStyle::TextFont(11));
    QVector<QRectF> boxes;
    // PaintAxes asks for its ticks with the same range, length and gap; the two must stay alike,
    // since it pairs ticks and boxes by position.
    for (double ms : DurationTicks(m_durationRange, plot.height(), metrics.height() + 8)) {
        const double y = At(plot, 0, ms).y();
        boxes.append(QRectF(0, y - metrics.height() / 2, plot.left() - 5, metrics.height()));
    }
    return boxes;
}

QPointF DayChart::At(const QRectF& plot, double day, double ms) const
{
    // A linear map, with y turned round because pixels grow downwards: halfway through the day
    // range is the middle of the plot, and the lowest duration lies on its bottom edge. Values
    // outside the ranges land outside the plot.
    return { plot.left() + (day - m_dayRange.min) / m_dayRange.Span() * plot.width(),
        plot.bottom() - (ms - m_durationRange.min) / m_durationRange.Span() * plot.height() };
}

void DayChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    ChartStyle::PaintBackground(painter, rect());
    const QRectF plot = PlotArea();
    // Comes before the clip is set, as the labels and axis titles lie outside the plot.
    PaintAxes(painter, plot);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(plot.adjusted(0, -plot.top(), 0, 0)); // the top point's mark may stand above
    PaintBars(painter, plot);
    PaintLine(painter, plot);
    painter.setClipping(false);
    // Painted last and unclipped, so a tall mark that reaches into the title's place cannot cover
    // it.
    ChartStyle::PaintTitle(painter, rect(), m_title);
}

void DayChart::PaintAxes(QPainter& painter, const QRectF& plot) const
{
    painter.setFont(ChartStyle::TextFont(11));
    const QFontMetricsF metrics(painter.font());
    const double labelWidth = metrics.horizontalAdvance(QStringLiteral("0000-00-00"));
    // Without days the range is only a placeholder, and its ticks would be labelled with
    // meaningless dates.
    const QVector<double> days
        = m_days.isEmpty() ? QVector<double>() : DayTicks(m_dayRange, plot.width(), labelWidth + 12);
    for (double day : days) {
        const double x = At(plot, day, 0).x();
        // A label that would be cut off at the widget's edge is left out together with its grid
        // line.
        if (x - labelWidth / 2 < 0 || x + labelWidth / 2 > width())
            continue;
        painter.setPen(kGridColor);
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        painter.setPen(Theme::kInk);
        painter.drawText(QRectF(x - labelWidth, plot.bottom() + 3, 2 * labelWidth, metrics.height()), Qt::AlignHCenter,
            DayText(day));
    }
    const QVector<double> durations = DurationTicks(m_durationRange, plot.height(), metrics.height() + 8);
    const QVector<QRectF> labels = DurationLabelBoxes(plot);
    for (qsizetype i = 0; i < durations.size(); ++i) {
        const double y = labels[i].center().y();
        painter.setPen(kGridColor);
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(Theme::kInk);
        painter.drawText(labels[i], Qt::AlignRight | Qt::AlignVCenter, DurationText(qint64(durations[i])));
    }
    painter.setPen(Theme::kInk);
    painter.drawLine(plot.bottomLeft(), plot.bottomRight());
    painter.drawLine(plot.bottomLeft(), plot.topLeft());
    painter.drawText(QRectF(plot.left(), plot.bottom() + metrics.height() + 6, plot.width(), metrics.height()),
        Qt::AlignHCenter, m_dateTitle);
    painter.save();
    // The origin moves to the left edge at mid-height; after the quarter turn x runs up the widget
    // and y to the right, so a box centred on x 0 is centred along the plot's height.
    painter.translate(2, plot.center().y());
    painter.rotate(-90);
    painter.drawText(QRectF(-plot.height() / 2, 0, plot.height(), metrics.height()), Qt::AlignHCenter, m_durationTitle);
    painter.restore();
}

// Each bar is drawn with a little depth: its front, a lighter top and a darker right side.
void DayChart::PaintBars(QPainter& painter, const QRectF& plot) const
{
    const double slot = plot.width() / m_dayRange.Span();
    // With 700 pixels for a span of 7 days a slot is 100, the bar 20 and its depth 6, and the
    // shift moves it 2 pixels left. The minimum of 3 pixels keeps bars visible over long ranges.
    const double width = std::max(slot * kBarWidth, 3.0);
    const double depth = std::min(width * 0.5, 6.0);
    for (const DayTotal& day : m_days) {
        const QPointF top = At(plot, double(day.day.toJulianDay()), double(day.durationMs));
        const double left = top.x() - width / 2 + kBarShift * width;
        // Bars stand on zero, or on the lower end of the range once a zoom has raised it above
        // zero.
        const double base = At(plot, 0, std::max(m_durationRange.min, 0.0)).y();
        // A duration below the range's lower end maps to a point under the base; sorting the two
        // heights keeps the rectangle's height from turning negative, and the clip hides it.
        const QRectF front(QPointF(left, std::min(top.y(), base)), QPointF(left + width, std::max(top.y(), base)));
        painter.setPen(QPen(kBarColor.darker(160), 1));
        painter.setBrush(kBarColor.lighter(115));
        painter.drawPolygon(QPolygonF({ front.topLeft(), front.topLeft() + QPointF(depth, -depth),
            front.topRight() + QPointF(depth, -depth), front.topRight() }));
        painter.setBrush(kBarColor.darker(125));
        painter.drawPolygon(QPolygonF({ front.topRight(), front.topRight() + QPointF(depth, -depth),
            front.bottomRight() + QPointF(depth, -depth), front.bottomRight() }));
        painter.setBrush(kBarColor);
        painter.drawRect(front);
    }
}

void DayChart::PaintLine(QPainter& painter, const QRectF& plot) const
{
    if (m_days.isEmpty())
        return;
    QPolygonF line;
    for (const DayTotal& day : m_days)
        line << At(plot, double(day.day.toJulianDay()), double(day.durationMs));
    painter.setPen(QPen(kLineColor, 2));
    painter.setBrush(Qt::NoBrush);
    painter.drawPolyline(line);

    painter.setFont(ChartStyle::TextFont(11));
    const QFontMetricsF metrics(painter.font());
    // Over many days the marks would cover one another: a mark that would hide the one drawn just
    // before it is left out until a zoom gives it room.
    QRectF previous;
    // The points were added in the order of m_days, so the same index serves PointMark.
    for (int i = 0; i < line.size(); ++i) {
        const QPointF tip = line[i] - QPointF(0, kMarkArrow);
        QRectF box = ChartStyle::MarkBox(metrics, PointMark(i), tip, true);
        // Only the size from MarkBox is kept: the box is moved to sit centred on top of the short
        // stem that rises from the point.
        box.moveBottom(tip.y());
        box.moveLeft(tip.x() - box.width() / 2);
        // The first mark is always drawn, as there is nothing before it. The two extra pixels on
        // each side also drop marks that would almost touch; marks at clearly different heights
        // may still stand close together.
        if (!previous.isNull() && box.adjusted(-2, 0, 2, 0).intersects(previous))
            continue;
        painter.setPen(QPen(Theme::kSilver, 1));
        painter.drawLine(line[i], tip);
        ChartStyle::PaintMark(painter, box, PointMark(i));
        // Set only for a drawn mark, so a skipped one does not hold back the next.
        previous = box;
    }
}
