// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QVector>
#include <QWidget>

struct PieSlice {
    QString label;
    qint64 value = 0;
};

// The overview's pie: a title, a legend at the top (each slice's colour, label and percent), and
// a pie with a little depth whose slices run from the largest, starting at 335 degrees, each
// with a mark (label and percent) on an arrow. Every slice is drawn on its own: small ones are
// not grouped. A press of any mouse button on a slice reports the slice.
class PieChart : public QWidget {
    Q_OBJECT
public:
    explicit PieChart(QWidget* parent);

    void SetTitle(const QString& title);
    QString Title() const { return m_title; }
    // Slices in the order given, which is the order of the task list.
    void SetSlices(const QVector<PieSlice>& slices);
    int SliceCount() const { return int(m_slices.size()); }
    // The slice's label followed by its percent, as its mark and its legend line show it.
    QString MarkText(int index) const;

    // The pie's size in percent of its fitted size: 100 at first, no bound either way; at zero
    // or below no pie is drawn.
    int Zoom() const { return m_zoom; }
    void SetZoom(int percent);

    // The slice drawn under a point of the widget (its top or its side), or -1.
    int SliceAt(const QPointF& point) const;
    // A point inside the slice's top face, or a null point when the slice is not drawn.
    QPointF PointInSlice(int index) const;
    // Where the pie and its marks are drawn, below the legend; where each slice's mark box is
    // drawn, by slice (empty when no pie is drawn).
    QRectF PieArea() const { return Layout().pieArea; }
    QVector<QRectF> MarkBoxes() const;

signals:
    void sliceClicked(int index);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    struct Geometry {
        QRectF legend;
        QRectF pieArea;
        QRectF top; // the ellipse of the pie's top face; empty when no pie is drawn
        double depth = 0;
        int legendColumns = 1;
        int legendRows = 0;
        double legendCell = 0;
    };
    Geometry Layout() const;
    double StartAngle(int index) const;
    double SweepAngle(int index) const;
    QPointF OnTopEdge(const Geometry& geometry, double angle) const;
    void PaintLegend(QPainter& painter, const Geometry& geometry) const;
    void PaintPie(QPainter& painter, const Geometry& geometry) const;
    struct Mark {
        QPointF edge; // where its arrow leaves the pie
        QRectF box;
        int index;
    };
    QVector<Mark> PlaceMarks(const Geometry& geometry) const;
    void PaintMarks(QPainter& painter, const Geometry& geometry) const;

    QString m_title;
    QVector<PieSlice> m_slices;
    qint64 m_total = 0;
    int m_zoom = 100;
};
