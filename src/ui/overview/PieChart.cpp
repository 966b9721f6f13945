// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/overview/PieChart.h"

#include "ui/overview/ChartStyle.h"
#include "ui/overview/OverviewTexts.h"
#include "ui/widgets/Theme.h"

#include <QFontMetricsF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cmath>

namespace {

// Draws a pie with a legend and arrowed marks, and finds the slice under the mouse. Layout turns
// the widget's size, the title, the slices and the zoom into one Geometry; painting, mark placing
// and hit testing all work from it, so a press is tested against the shape that is drawn. Angles
// are degrees counter-clockwise, and slices follow one another from kFirstAngle, each taking its
// part of m_total. SetSlices sets m_slices and m_total together, because sweeps, percents and the
// choice to draw a pie at all rest on the two agreeing.
constexpr double kFirstAngle = 335; // degrees, counter-clockwise from three o'clock
constexpr double kTilt = 0.7; // the top face seen from above at an angle: its height over its width
constexpr double kDepthRatio = 0.12; // the side's height over the radius
constexpr double kArrowLength = 11;
constexpr double kMarkRoom = 26; // above and below the pie, for the marks

double Radians(double degrees)
{
    return degrees * M_PI / 180.0;
}

double Normalized(double degrees)
{
    // fmod keeps the sign of its argument, so -45 stays -45 here and becomes 315 below.
    const double angle = std::fmod(degrees, 360.0);
    return angle < 0 ? angle + 360.0 : angle;
}

// The parts of the angles from..to (to - from at most 360, from in [0, 360)) that lie on the
// front half of the pie, whose side is seen.
QVector<std::pair<double, double>> FrontParts(double from, double to)
{
    QVector<std::pair<double, double>> parts;
    // The front half is 180 to 360; a slice that runs past 360 can meet it again at 540 to 720. A
    // slice from 335 to 605 gives two parts, 335 to 360 and 540 to 605.
    for (double lo : { 180.0, 540.0 }) {
        const double a = std::max(from, lo), b = std::min(to, lo + 180.0);
        if (b > a)
            parts.append({ a, b });
    }
    return parts;
}

QFont MarkFont()
{
    return ChartStyle::TextFont(12);
}

} // namespace

PieChart::PieChart(QWidget* parent)
    : QWidget(parent)
{
    // Without tracking, moves arrive only while a button is held, and the hand cursor would not
    // follow the mouse.
    setMouseTracking(true);
    setMinimumHeight(60);
}

void PieChart::SetTitle(const QString& title)
{
    m_title = title;
    update();
}

void PieChart::SetSlices(const QVector<PieSlice>& slices)
{
    m_slices = slices;
    m_total = 0;
    // A negative value counts as nothing, here as in SweepAngle, so that the sweeps add up to 360
    // degrees.
    for (const PieSlice& slice : slices)
        m_total += std::max<qint64>(slice.value, 0);
    update();
}

QString PieChart::MarkText(int index) const
{
    const PieSlice& slice = m_slices.at(index);
    return slice.label + QLatin1Char(' ') + PercentText(slice.value, m_total);
}

void PieChart::SetZoom(int percent)
{
    m_zoom = percent;
    update();
}

double PieChart::StartAngle(int index) const
{
    // The sum is not brought back under 360: the last slice ends at 695. Callers that need a start
    // in [0, 360) use Normalized.
    double angle = kFirstAngle;
    for (int i = 0; i < index; ++i)
        angle += SweepAngle(i);
    return angle;
}

double PieChart::SweepAngle(int index) const
{
    return m_total > 0 ? 360.0 * double(std::max<qint64>(m_slices.at(index).value, 0)) / double(m_total) : 0;
}

PieChart::Geometry PieChart::Layout() const
{
    Geometry g;
    const QFontMetricsF metrics(MarkFont());
    const double lineHeight = metrics.height() + 4;
    double top = ChartStyle::TitleBox(rect(), m_title).bottom() + 4;
    if (!m_slices.isEmpty()) {
        double labelWidth = 0;
        for (const PieSlice& slice : m_slices)
            labelWidth = std::max(labelWidth, metrics.horizontalAdvance(slice.label));
        const double room = std::max(width() - 16.0, 40.0);
        // Each cell has room for the widest percent, so the columns line up whatever the shares
        // are. The cap at the room keeps at least one column when a label is very long.
        g.legendCell = std::min(14 + labelWidth + 10 + metrics.horizontalAdvance(QStringLiteral("100 %")) + 16, room);
        g.legendColumns = std::max(1, int(room / g.legendCell));
        // Rounded up: 7 slices in 3 columns need (7 + 3 - 1) / 3 = 3 rows. The rows are then held
        // to about three tenths of the height, but at least one; slices beyond them are left out
        // of the legend and still have their marks.
        const int rowsNeeded = int((m_slices.size() + g.legendColumns - 1) / g.legendColumns);
        g.legendRows = std::min(rowsNeeded, std::max(1, int(height() * 0.3 / lineHeight)));
        const int shown = std::min<int>(int(m_slices.size()), g.legendColumns);
        const double legendWidth = shown * g.legendCell;
        g.legend = QRectF((width() - legendWidth) / 2, top, legendWidth, g.legendRows * lineHeight + 4);
        top = g.legend.bottom() + 4;
    }
    g.pieArea = QRectF(0, top, width(), std::max(height() - top, 0.0));

    // A pie of radius r is 2 * kTilt * r high plus kDepthRatio * r for its side, 1.52 r in all. An
    // area 800 wide and 204 high leaves 204 - 52 = 152 for it, so r is 100; the width would allow
    // 224.
    const double fitted
        = std::min(g.pieArea.width() * 0.28, (g.pieArea.height() - 2 * kMarkRoom) / (2 * kTilt + kDepthRatio));
    const double radius = fitted * m_zoom / 100.0;
    // When this fails, top stays empty, which is how the other methods know that there is no pie.
    // The fitted size is tested by itself because a negative one times a negative zoom would give
    // a positive radius.
    if (m_total > 0 && fitted > 0 && radius >= 1) {
        g.depth = radius * kDepthRatio;
        // Lifted by half the depth, so that the face and the side together sit in the middle of
        // the area.
        const QPointF centre(g.pieArea.center().x(), g.pieArea.center().y() - g.depth / 2);
        g.top = QRectF(centre.x() - radius, centre.y() - radius * kTilt, 2 * radius, 2 * radius * kTilt);
    }
    return g;
}

QPointF PieChart::OnTopEdge(const Geometry& geometry, double angle) const
{
    // The angle is that of a circle squashed to the ellipse, the same measure that arcTo and
    // SliceAt use. The sine is subtracted because y grows downwards on the screen.
    const QPointF centre = geometry.top.center();
    return { centre.x() + geometry.top.width() / 2 * std::cos(Radians(angle)),
        centre.y() - geometry.top.height() / 2 * std::sin(Radians(angle)) };
}

void PieChart::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    ChartStyle::PaintBackground(painter, rect());
    const Geometry geometry = Layout();
    PaintLegend(painter, geometry);
    if (!geometry.top.isEmpty()) {
        // A zoomed pie can be larger than its area; the clip keeps it off the legend. It is lifted
        // again before the title, which lies above that area.
        painter.setClipRect(geometry.pieArea);
        PaintPie(painter, geometry);
        PaintMarks(painter, geometry);
        painter.setClipping(false);
    }
    ChartStyle::PaintTitle(painter, rect(), m_title);
}

void PieChart::PaintLegend(QPainter& painter, const Geometry& geometry) const
{
    painter.setFont(MarkFont());
    const QFontMetricsF metrics(painter.font());
    const double lineHeight = metrics.height() + 4;
    const int shown = std::min<int>(int(m_slices.size()), geometry.legendColumns * geometry.legendRows);
    for (int i = 0; i < shown; ++i) {
        // Cells fill row by row: with 3 columns, slice 4 stands in column 1 of row 1, both counted
        // from 0.
        const QRectF cell(geometry.legend.left() + (i % geometry.legendColumns) * geometry.legendCell,
            geometry.legend.top() + 2 + (i / geometry.legendColumns) * lineHeight, geometry.legendCell, lineHeight);
        const QRectF box(cell.left() + 2, cell.center().y() - 5, 10, 10);
        painter.setPen(Theme::kPieLabel);
        painter.setBrush(ChartStyle::SliceColor(i));
        painter.drawRect(box);
        painter.setPen(Theme::kInk);
        const QString percent = PercentText(m_slices.at(i).value, m_total);
        const QRectF text = cell.adjusted(16, 0, -8, 0);
        painter.drawText(text, Qt::AlignRight | Qt::AlignVCenter, percent);
        // The percent keeps its full width and the label is shortened to what is left, so a long
        // name never hides the number.
        const double labelRoom = text.width() - metrics.horizontalAdvance(percent) - 8;
        painter.drawText(QRectF(text.left(), text.top(), labelRoom, text.height()), Qt::AlignLeft | Qt::AlignVCenter,
            metrics.elidedText(m_slices.at(i).label, Qt::ElideRight, labelRoom));
    }
}

void PieChart::PaintPie(QPainter& painter, const Geometry& geometry) const
{
    const QRectF bottom = geometry.top.translated(0, geometry.depth);
    for (int i = 0; i < m_slices.size(); ++i) {
        // FrontParts only looks at two front halves, so the start has to be below 360 first.
        const double from = Normalized(StartAngle(i));
        for (const auto& [lo, hi] : FrontParts(from, from + SweepAngle(i))) {
            QPainterPath side;
            side.arcMoveTo(geometry.top, lo);
            side.arcTo(geometry.top, lo, hi - lo);
            // Back along the lower ellipse, from hi to lo; arcTo itself adds the straight edge
            // down from the upper one.
            side.arcTo(bottom, hi, lo - hi);
            side.closeSubpath();
            painter.setPen(QPen(ChartStyle::SliceColor(i).darker(170), 1));
            painter.setBrush(ChartStyle::SliceColor(i).darker(135));
            painter.drawPath(side);
        }
    }
    // The top faces come in a second pass, after all the sides, so that no side covers a
    // neighbour's face.
    for (int i = 0; i < m_slices.size(); ++i) {
        QPainterPath face;
        face.moveTo(geometry.top.center());
        face.arcTo(geometry.top, StartAngle(i), SweepAngle(i));
        face.closeSubpath();
        painter.setPen(QPen(ChartStyle::SliceColor(i).darker(170), 1));
        painter.setBrush(ChartStyle::SliceColor(i));
        painter.drawPath(face);
    }
}

QVector<PieChart::Mark> PieChart::PlaceMarks(const Geometry& geometry) const
{
    const QFontMetricsF metrics(MarkFont());
    QVector<Mark> sides[2]; // right, left
    for (int i = 0; i < m_slices.size(); ++i) {
        const double middle = StartAngle(i) + SweepAngle(i) / 2;
        QPointF edge = OnTopEdge(geometry, middle);
        // On the front half the side hangs below the face, so the arrow leaves from the side's
        // foot and does not cross it.
        if (std::sin(Radians(middle)) < 0)
            edge.ry() += geometry.depth;
        const QPointF direction(std::cos(Radians(middle)), -std::sin(Radians(middle)));
        const bool right = direction.x() >= 0;
        const QPointF end = edge + direction * (kArrowLength + 6) + QPointF(right ? 6 : -6, 0);
        sides[right ? 0 : 1].append({ edge, ChartStyle::MarkBox(metrics, MarkText(i), end, right), i });
    }
    QVector<Mark> marks;
    for (QVector<Mark>& side : sides) {
        // Marks are kept inside the pie's area: a zoomed pie runs past it, and its marks would go
        // under the legend or off the chart's foot. Marks of neighbouring small slices are moved
        // apart, top to bottom, so none hides another; the lowest ones are lifted when the stack
        // runs off the foot.
        for (Mark& mark : side)
            mark.box.moveTop(std::max(mark.box.top(), geometry.pieArea.top() + 2));
        std::sort(side.begin(), side.end(), [](const Mark& a, const Mark& b) { return a.box.top() < b.box.top(); });
        for (int k = 1; k < side.size(); ++k)
            if (side[k].box.top() < side[k - 1].box.bottom() + 2)
                side[k].box.moveTop(side[k - 1].box.bottom() + 2);
        double limit = geometry.pieArea.bottom() - 2;
        // From the lowest mark up, each is set above the one below it. With a limit of 198, a box
        // 20 high that ends at 210 moves to 178..198, and the next limit is 176. The first box
        // that fits ends the loop, as those above it are already apart.
        for (int k = int(side.size()) - 1; k >= 0 && side[k].box.bottom() > limit; --k) {
            side[k].box.moveBottom(limit);
            limit = side[k].box.top() - 2;
        }
        // The left edge is checked last, so a box wider than the widget shows its beginning.
        for (Mark& mark : side) {
            if (mark.box.right() > width() - 2)
                mark.box.moveRight(width() - 2);
            if (mark.box.left() < 2)
                mark.box.moveLeft(2);
        }
        marks += side;
    }
    return marks;
}

void PieChart::PaintMarks(QPainter& painter, const Geometry& geometry) const
{
    painter.setFont(MarkFont());
    for (const Mark& mark : PlaceMarks(geometry)) {
        // Taken from the box and not from the angle, because keeping the box inside the widget may
        // have moved it across the edge point.
        const bool right = mark.box.left() >= mark.edge.x();
        painter.setPen(QPen(Theme::kSilver, 2));
        painter.drawLine(mark.edge, QPointF(right ? mark.box.left() : mark.box.right(), mark.box.center().y()));
        ChartStyle::PaintMark(painter, mark.box, MarkText(mark.index));
    }
}

QVector<QRectF> PieChart::MarkBoxes() const
{
    const Geometry geometry = Layout();
    if (geometry.top.isEmpty())
        return {};
    QVector<QRectF> boxes(m_slices.size());
    // Marks come grouped by side and sorted by height, so the index puts each box back at its
    // slice.
    for (const Mark& mark : PlaceMarks(geometry))
        boxes[mark.index] = mark.box;
    return boxes;
}

int PieChart::SliceAt(const QPointF& point) const
{
    const Geometry geometry = Layout();
    if (geometry.top.isEmpty() || !geometry.pieArea.contains(point))
        return -1;
    const QPointF centre = geometry.top.center();
    const double rx = geometry.top.width() / 2, ry = geometry.top.height() / 2;
    // Scaled so that the top face is a circle of radius 1 with y upwards; a point on the face then
    // has a squared distance of at most 1.
    const double nx = (point.x() - centre.x()) / rx, ny = (centre.y() - point.y()) / ry;
    double angle = 0;
    if (nx * nx + ny * ny <= 1) {
        angle = std::atan2(ny, nx) * 180.0 / M_PI;
    } else {
        if (std::abs(nx) > 1)
            return -1;
        // Off the face only the side is left: the band as high as the depth below the front edge
        // at this x. Its slice is the one whose edge lies straight above, hence the negative angle
        // from acos.
        const double frontEdge = centre.y() + ry * std::sqrt(1 - nx * nx);
        if (point.y() < frontEdge || point.y() > frontEdge + geometry.depth)
            return -1;
        angle = -std::acos(nx) * 180.0 / M_PI;
    }
    // Measured from the first slice's start, the walk needs no wrap. With slices of 75 and 25
    // percent, the foot of the pie is at -90, which gives 295; that is past 270, so it is slice 1.
    const double fromFirst = Normalized(angle - kFirstAngle);
    double start = 0;
    for (int i = 0; i < m_slices.size(); ++i) {
        const double sweep = SweepAngle(i);
        if (fromFirst >= start && fromFirst < start + sweep)
            return i;
        start += sweep;
    }
    return -1;
}

QPointF PieChart::PointInSlice(int index) const
{
    const Geometry geometry = Layout();
    if (geometry.top.isEmpty() || SweepAngle(index) <= 0)
        return {};
    // On the slice's middle angle at 0.6 of the way to the edge. On a zoomed pie this can lie
    // outside the pie's area, where SliceAt answers -1.
    const double middle = Radians(StartAngle(index) + SweepAngle(index) / 2);
    const QPointF centre = geometry.top.center();
    return { centre.x() + 0.6 * geometry.top.width() / 2 * std::cos(middle),
        centre.y() - 0.6 * geometry.top.height() / 2 * std::sin(middle) };
}

void PieChart::mousePressEvent(QMouseEvent* event)
{
    const int slice = SliceAt(event->position());
    // Slots connected directly run before the base handler below, so they must not delete this
    // widget.
    if (slice >= 0)
        emit sliceClicked(slice);
    QWidget::mousePressEvent(event);
}

void PieChart::mouseMoveEvent(QMouseEvent* event)
{
    setCursor(SliceAt(event->position()) >= 0 ? Qt::PointingHandCursor : Qt::ArrowCursor);
    QWidget::mouseMoveEvent(event);
}
