// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/MainHeader.h"

#include "ui/widgets/Logo.h"
#include "ui/widgets/Theme.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QLabel>

namespace {

// Builds the band at the top of the main window and returns pointers to the parts that change
// later. BuildMainHeader lays out logo, title and a stretch, then calls BuildRunningBoxes, which
// fills the remaining fields of the same MainHeader, so panHeader must be set before that call.
// The small helpers each make or style one widget. Qt's parent links own the widgets; the struct
// only points to them.
QFont PixelFont(const QString& family, int pixels, bool bold, bool italic = false)
{
    QFont font = Theme::ScaledFont(family, pixels, bold);
    font.setItalic(italic);
    return font;
}

QLabel* NamedLabel(QLabel* label, const char* name, const QFont& font, Qt::Alignment alignment)
{
    label->setObjectName(QLatin1String(name));
    label->setFont(font);
    // Plain text shows a task name as it was typed; with Qt's automatic format, one that looks
    // like HTML would be rendered.
    label->setTextFormat(Qt::PlainText);
    label->setAlignment(alignment | Qt::AlignVCenter);
    return label;
}

QLabel* HeaderLabel(QWidget* parent, const char* name, const QFont& font, const QColor& colour, Qt::Alignment alignment)
{
    QLabel* label = NamedLabel(new QLabel(parent), name, font, alignment);
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(Theme::Css(colour)));
    return label;
}

// Like HeaderLabel, but the colour is set through the palette and the label gets no style sheet of
// its own.
QLabel* TimeHeaderLabel(QWidget* parent, const char* name, const QFont& font, const QColor& colour)
{
    auto* label = new QLabel(parent);
    NamedLabel(label, name, font, Qt::AlignLeft);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, colour);
    label->setPalette(palette);
    return label;
}

QFrame* HeaderBox(QWidget* parent, const char* name, int height)
{
    auto* box = new QFrame(parent);
    box->setObjectName(QLatin1String(name));
    box->setFixedHeight(Theme::Scaled(height));
    // The selector names the box because QLabel is itself a QFrame: a bare QFrame rule would also
    // give the labels inside the border and the gradient.
    box->setStyleSheet(Theme::Style("QFrame#%1 { border: 1px solid; border-color: @headerEdge @paper @paper "
                                    "@headerEdge; background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @boxTop, "
                                    "stop:1 @boxBottom); }")
                           .arg(QLatin1String(name)));
    // Starts hidden, as no task is shown yet; whoever shows the task must also show the box.
    box->hide();
    return box;
}

// A caption that takes the width its text needs (fonts differ from machine to machine) and a value
// that takes the rest of the box.
void FillBox(QFrame* box, QLabel* caption, QLabel* value)
{
    auto* row = new QHBoxLayout(box);
    row->setContentsMargins(6, 0, 6, 0);
    row->setSpacing(4);
    caption->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // Ignored keeps a long task name from widening the box: the label takes the width that is left
    // and the text is cut there.
    value->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    row->addWidget(caption);
    row->addWidget(value, 1);
}

// An engraved look: the text with a light edge below and to the right.
void Engrave(QLabel* label)
{
    auto* effect = new QGraphicsDropShadowEffect(label);
    effect->setColor(Theme::kEngraveLight);
    effect->setOffset(1, 1);
    // No blur, so the light copy of the text stays a sharp edge, one pixel off.
    effect->setBlurRadius(0);
    label->setGraphicsEffect(effect);
}

QLabel* LogoLabel(QWidget* parent)
{
    auto* logo = new QLabel(parent);
    logo->setObjectName(QStringLiteral("Image1"));
    const QSize logoSize(Theme::Scaled(32), Theme::Scaled(35));
    logo->setFixedSize(logoSize);
    // The picture is made for the label's exact size and the screen's pixel ratio, so it needs no
    // stretching.
    logo->setPixmap(VelorinLogo(logoSize, Theme::PictureRatio()));
    logo->setStyleSheet(QStringLiteral("background: transparent;"));
    return logo;
}

// The boxes take their designed 552 pixels where there is room; with a large font on a small
// screen the name box gives some of its width up first.
QWidget* BuildRunningBoxes(MainHeader& h)
{
    using Theme::Scaled;
    auto* boxes = new QWidget(h.panHeader);
    boxes->setObjectName(QStringLiteral("RzPanel1"));
    boxes->setFixedHeight(Scaled(35));
    // The least width, from left to right: margin 5, name box 200, gap 5, duration box 177, margin
    // 8, so 395 before scaling. At the full 552 the name box gets 357. A change to the margins,
    // the spacing or the duration box must be repeated in this sum.
    boxes->setMinimumWidth(Scaled(5 + 200 + 5 + 177 + 8));
    boxes->setMaximumWidth(Scaled(552));
    boxes->setStyleSheet(QStringLiteral("background: transparent;"));
    auto* boxRow = new QHBoxLayout(boxes);
    boxRow->setContentsMargins(Scaled(5), Scaled(5), Scaled(8), 0);
    boxRow->setSpacing(Scaled(5));

    const QFont labelFont = PixelFont(QStringLiteral("Tahoma"), 13, true);
    h.panTaskName = HeaderBox(boxes, "panTaskName", 25);
    // Only the name box has a stretch factor, so it takes up the changes in width while the
    // duration box stays at its 177.
    boxRow->addWidget(h.panTaskName, 1, Qt::AlignTop);
    h.lblTaskInProgress
        = HeaderLabel(h.panTaskName, "lblTaskInProgress", labelFont, Theme::kHeaderCaption, Qt::AlignRight);
    h.lblTaskInProgress->setText(QStringLiteral("Task in progress :"));
    h.lblTaskName = HeaderLabel(h.panTaskName, "lblTaskName", labelFont, Theme::kRunning, Qt::AlignLeft);
    FillBox(h.panTaskName, h.lblTaskInProgress, h.lblTaskName);

    h.panDurationTime = HeaderBox(boxes, "panDurationTime", 27);
    h.panDurationTime->setFixedWidth(Scaled(177));
    // Both boxes are aligned to the top, so their upper edges line up although one is 25 high and
    // the other 27.
    boxRow->addWidget(h.panDurationTime, 0, Qt::AlignTop);
    h.lblDuration = HeaderLabel(h.panDurationTime, "lblDuration", labelFont, Theme::kHeaderCaption, Qt::AlignRight);
    h.lblDuration->setText(QStringLiteral("Dutation :"));
    h.lblDurationTime = TimeHeaderLabel(
        h.panDurationTime, "lblDurationTime", PixelFont(QStringLiteral("Tahoma"), 15, true), Theme::kRunning);
    h.lblDurationTime->setText(QStringLiteral("00:00:00"));
    FillBox(h.panDurationTime, h.lblDuration, h.lblDurationTime);
    return boxes;
}

} // namespace

MainHeader BuildMainHeader(QWidget* parent)
{
    MainHeader h;
    h.panHeader = new QFrame(parent);
    h.panHeader->setObjectName(QStringLiteral("panHeader"));
    h.panHeader->setFixedHeight(Theme::Scaled(36));
    h.panHeader->setStyleSheet(Theme::Style(
        "QFrame#panHeader { border: none; border-bottom: 1px solid @headerEdge; "
        "background: qlineargradient(x1:0, y1:0, x2:0, y2:1, stop:0 @headerTop, stop:1 @headerBottom); }"));

    auto* row = new QHBoxLayout(h.panHeader);
    // The bottom margin of 1 keeps the children off the border line; with the 35 of the boxes it
    // makes up the height of 36 at normal scale.
    row->setContentsMargins(8, 0, 0, 1);
    row->setSpacing(0);
    row->addWidget(LogoLabel(h.panHeader));

    h.lblHeader = HeaderLabel(h.panHeader, "lblHeader", PixelFont(QStringLiteral("Times New Roman"), 24, true, true),
        Theme::kHeaderTitle, Qt::AlignLeft);
    // Keeps room for the title when the window is narrow.
    h.lblHeader->setMinimumWidth(Theme::Scaled(160));
    Engrave(h.lblHeader);
    row->addWidget(h.lblHeader);
    row->addStretch(1);
    // At 100 to 1 against the stretch, the boxes get nearly all the spare width until they reach
    // their maximum; after that the stretch takes the rest and keeps them at the right edge.
    row->addWidget(BuildRunningBoxes(h), 100);
    return h;
}
