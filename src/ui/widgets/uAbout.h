// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QDialog>
#include <QPoint>
#include <QTime>

class ClockPaintBox;
class QLabel;
class QTimer;
class TTranslationList;

// The end points of the clock's hands: a thin kite for the hour and the minute hands, a line for
// the seconds.
struct ClockHands {
    QPoint hourTip, hourTail, hourSide1, hourSide2;
    QPoint minuteTip, minuteTail, minuteSide1, minuteSide2;
    QPoint secondTip, secondTail;
};

// The geometry of the about box's clock over a drawing area of the given size.
class ClockDial {
public:
    explicit ClockDial(QSize area);

    // The point at a position of the dial (0 straight up, 60 to a turn, clockwise) and a radius
    // from the centre, each coordinate taken to the nearest integer, halves to the even one.
    QPoint DialPoint(int position, double radius) const;
    // The hands at a time of day; milliseconds are ignored, 13:00 gives the hands of 01:00.
    ClockHands ComputeHands(const QTime& time) const;

    QPoint Centre() const { return { CXi, CYi }; }

private:
    double CX;
    double CY;
    int CXi;
    int CYi;
};

// The about box: the logo with a live analogue clock over it, the product name on the clock's
// face and two lines of text. A click anywhere or Escape closes it; no other key does.
class TfrmAbout : public QDialog {
    Q_OBJECT
public:
    TfrmAbout(const TTranslationList& translation, QWidget* parent);

    void btCloseClick();
    // Redraws the clock at the program's current time.
    void Timer1Timer();
    // The hands as last drawn.
    const ClockHands& Hands() const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void FormCreate();
    void ApplyLanguage();
    QLabel* MakeTextLine(const char* name, int top, const QString& text);

    const TTranslationList& m_translation;
    QLabel* Image1 = nullptr;
    ClockPaintBox* PaintBox1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QTimer* Timer1 = nullptr;
};
