// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/uAbout.h"

#include "VelorinConfig.h"
#include "core/platform/Clock.h"
#include "core/settings/uTranslation.h"
#include "ui/widgets/Theme.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QRadialGradient>
#include <QTimer>

#include <cmath>
#include <numbers>

namespace {

using Theme::kSilver;
// Shows a small frameless about box with a running clock. The stopwatch case is drawn once into a
// label's picture, and a child widget over its white face paints the version text and the hands.
// Each second a timer passes the current time to that widget, which has the dial compute the
// hands' end points, keeps them and asks for a repaint. The rectangle below places the clock and
// centres the case, so that the two stay aligned. A mouse press or Escape closes the box.
const QRect kPaintBoxPlace(59, 63, 84, 80);

// The logo as the about box shows it: a gold stopwatch case whose white face leaves room for the
// clock drawn over it.
QPixmap AboutPicture(qreal pixelRatio)
{
    QPixmap pixmap(QSize(200, 200) * pixelRatio);
    // From here on the painter works in the 200 by 200 layout units, whatever the number of real
    // pixels.
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // QRectF gives the true centre, (101, 103), which is also the dial's centre (42, 40) moved by
    // the box's corner. QRect's own center() would round to (100, 102).
    const QPointF centre = QRectF(kPaintBoxPlace).center();

    p.setPen(Qt::NoPen);
    p.setBrush(Theme::kGold);
    // The crown, its neck and the side buttons come before the ring, which then covers their inner
    // ends: the neck reaches down to 68 from the centre, the ring out to 70.
    p.drawRoundedRect(QRectF(centre.x() - 11, centre.y() - 84, 22, 12), 3, 3); // crown
    p.drawRect(QRectF(centre.x() - 4, centre.y() - 74, 8, 6));
    p.save();
    p.translate(centre);
    for (qreal angle : { -45.0, 45.0 }) { // the two side buttons
        p.save();
        p.rotate(angle);
        p.drawRoundedRect(QRectF(-6, -78, 12, 10), 2, 2);
        p.restore();
    }
    p.restore();

    QRadialGradient ring(centre - QPointF(20, 20), 90);
    ring.setColorAt(0, Theme::kAboutRingLight);
    ring.setColorAt(1, Theme::kAboutRingDark);
    p.setBrush(ring);
    p.setPen(QPen(Theme::kGold, 1.5));
    p.drawEllipse(centre, 70, 70);
    p.setBrush(Theme::kPaper);
    p.setPen(QPen(Theme::kAboutRim, 1));
    p.drawEllipse(centre, 61, 61);

    p.setPen(QPen(kSilver, 1.5, Qt::SolidLine, Qt::RoundCap));
    for (int hour = 0; hour < 12; ++hour) { // hour marks around the clock's area
        const qreal a = hour * 30 * std::numbers::pi / 180;
        // Hour 0 gives (0, -1), straight up, as y grows downwards; hour 3 gives (1, 0), to the
        // right.
        const QPointF direction(std::sin(a), -std::cos(a));
        // The marks stay inside the face's radius of 61 but outside the clock's box, whose white
        // fill would hide them.
        p.drawLine(centre + direction * 55, centre + direction * 59);
    }
    return pixmap;
}

} // namespace

// The clock's drawing area: white, the product name, then the hands in silver.
class ClockPaintBox : public QWidget {
public:
    explicit ClockPaintBox(QWidget* parent)
        : QWidget(parent)
        , m_dial(kPaintBoxPlace.size())
    {
        setObjectName(QStringLiteral("PaintBox1"));
        setGeometry(kPaintBoxPlace);
        setCursor(Qt::PointingHandCursor);
    }

    void ShowTime(const QTime& time)
    {
        // The hands are computed here and not in paintEvent, so a repaint for another reason shows
        // the same time.
        m_hands = m_dial.ComputeHands(time);
        update();
    }
    const ClockHands& Hands() const { return m_hands; }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QPainter p(this);
        p.fillRect(event->rect(), Theme::kPaper);
        QFont font(QStringLiteral("MS Sans Serif"));
        font.setPointSize(8);
        p.setFont(font);
        p.setPen(kSilver);
        const QPoint centre = m_dial.Centre();
        // The silver pen set above serves both this text and the hands drawn after it.
        p.drawText(QRect(centre + QPoint(-35, 25), QSize(width(), 20)), Qt::AlignLeft | Qt::AlignTop,
            QStringLiteral(VELORIN_VERSION_TEXT));
        const ClockHands& h = m_hands;
        DrawKite(p, h.hourTip, h.hourTail, h.hourSide1, h.hourSide2);
        DrawKite(p, h.minuteTip, h.minuteTail, h.minuteSide1, h.minuteSide2);
        p.drawLine(h.secondTip, h.secondTail);
    }

private:
    // Draws the outline only: the two sides lie just off the centre, each joined to the tip and
    // the tail.
    static void DrawKite(QPainter& p, QPoint tip, QPoint tail, QPoint side1, QPoint side2)
    {
        p.drawLine(side1, tip);
        p.drawLine(side1, tail);
        p.drawLine(side2, tip);
        p.drawLine(side2, tail);
    }

    ClockDial m_dial;
    ClockHands m_hands;
};

// The halves are whole-number divisions: 84 by 80 gives 42 and 40, and a width of 85 would give 42
// too.
ClockDial::ClockDial(QSize area)
    : CX(area.width() / 2)
    , CY(area.height() / 2)
    , CXi(int(std::nearbyint(CX)))
    , CYi(int(std::nearbyint(CY)))
{ }

QPoint ClockDial::DialPoint(int position, double radius) const
{
    // Positions count sixtieths of a turn clockwise from the top, 6 degrees each; taking off 15
    // turns the zero angle from the right to the top. Position 15 at radius 42 gives (84, 40).
    // Positions of 60 and more simply go round again.
    const double a = (position - 15) * 6 * std::numbers::pi / 180;
    // nearbyint rounds halves to the even neighbour in the default rounding mode.
    return { int(std::nearbyint(std::cos(a) * radius + CX)), int(std::nearbyint(std::sin(a) * radius + CY)) };
}

ClockHands ClockDial::ComputeHands(const QTime& time) const
{
    const int H = time.hour();
    const int M = time.minute();
    const int S = time.second();
    const double R = CX;
    // Turning the hour by 30, 15 or 45 before it is spread over the dial turns its hand by half a
    // turn, a quarter and three quarters.
    auto hourAt = [&](int turn) { return (((H + turn) % 60) * 60 + M) / 12; };
    ClockHands hands;
    // The hour hand moves one position every 12 minutes: 3:30 gives (180 + 30) / 12 = 17, and its
    // tail 2010 / 12 = 167, which is 47 after two turns, just opposite.
    hands.hourTip = DialPoint((H * 60 + M) / 12, R * 100 / 100);
    hands.hourTail = DialPoint(hourAt(30), R * 12 / 100);
    hands.hourSide1 = DialPoint(hourAt(15), R * 3 / 100);
    hands.hourSide2 = DialPoint(hourAt(45), R * 3 / 100);
    hands.minuteTip = DialPoint(M, R * 115 / 100);
    hands.minuteTail = DialPoint((M + 30) % 60, R * 16 / 100);
    hands.minuteSide1 = DialPoint((M + 15) % 60, R * 3 / 100);
    hands.minuteSide2 = DialPoint((M + 45) % 60, R * 3 / 100);
    hands.secondTip = DialPoint(S, R * 115 / 100);
    hands.secondTail = DialPoint((S + 30) % 60, R * 20 / 100);
    return hands;
}

TfrmAbout::TfrmAbout(const TTranslationList& translation, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint)
    , m_translation(translation)
{
    setObjectName(QStringLiteral("frmAbout"));
    setFixedSize(200, 236);
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    setFont(font);

    Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 200, 200);
    Image1->setPixmap(AboutPicture(qApp->devicePixelRatio()));
    Image1->setCursor(Qt::PointingHandCursor);
    // Created after Image1, so it lies above the picture.
    PaintBox1 = new ClockPaintBox(this);
    Label2 = MakeTextLine("Label2", 198, QStringLiteral("Made by the Velorin developers"));
    Label3 = MakeTextLine("Label3", 213, QStringLiteral("All rights reserved."));

    Timer1 = new QTimer(this);
    Timer1->setObjectName(QStringLiteral("Timer1"));
    Timer1->setInterval(1000);
    connect(Timer1, &QTimer::timeout, this, &TfrmAbout::Timer1Timer);
    Timer1->start();
    // Comes last, because it writes to the labels and the clock created above.
    FormCreate();
}

QLabel* TfrmAbout::MakeTextLine(const char* name, int top, const QString& text)
{
    auto* label = new QLabel(text, this);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setGeometry(6, top, 188, 21);
    label->setAlignment(Qt::AlignCenter);
    label->setStyleSheet(Theme::Style("color: @aboutText;"));
    label->setCursor(Qt::PointingHandCursor);
    return label;
}

void TfrmAbout::FormCreate()
{
    ApplyLanguage();
    // Sets the hands at once; the timer's first tick is a second away.
    Timer1Timer();
    if (QWidget* owner = parentWidget()) // centred on the main window
        move(owner->geometry().center() - rect().center());
}

void TfrmAbout::ApplyLanguage()
{
    // Without a loaded translation the English texts given in the constructor stay.
    if (!m_translation.Loaded())
        return;
    Label2->setText(m_translation.Lookup(QStringLiteral("MSG_ABOUT_MAKER")));
    Label3->setText(m_translation.Lookup(QStringLiteral("MSG_ABOUT_RIGHTS")));
}

void TfrmAbout::Timer1Timer()
{
    // Reads the clock instead of counting ticks, so a late tick does not make the hands drift.
    PaintBox1->ShowTime(Clock::Now().time());
}

const ClockHands& TfrmAbout::Hands() const
{
    return PaintBox1->Hands();
}

void TfrmAbout::btCloseClick()
{
    reject();
}

void TfrmAbout::mousePressEvent(QMouseEvent* event)
{
    // Clicks on the logo, the clock and the text lines come here too: none of them takes them.
    event->accept();
    btCloseClick();
}

void TfrmAbout::keyPressEvent(QKeyEvent* event)
{
    // Enter must not close the box as it would close another dialog.
    if (event->key() == Qt::Key_Escape)
        btCloseClick();
    event->accept();
}

void TfrmAbout::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    // The picture is transparent around the case, so this white shows through it.
    p.fillRect(rect(), Theme::kPaper);
    p.setPen(Theme::kInk);
    // A one-pixel outline is drawn one pixel beyond the rectangle's width and height; without the
    // -1 its right and bottom sides would fall outside the window.
    p.drawRect(rect().adjusted(0, 0, -1, -1)); // the window's frame
}
