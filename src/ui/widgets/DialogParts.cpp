// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/DialogParts.h"

#include "ui/widgets/Theme.h"

#include <QDialog>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

// Makes the common parts of dialogs and stacks them into one column: title band, fields, separator
// and button row. The widgets belong to the parent they are given, while the grid and the button
// row start without an owner and get one when they are added to another layout. Fonts, button
// sizes and label widths go through the theme's scaling, but the layout margins and spacings are
// fixed.
QLabel* MakeTitleBand(QWidget* parent)
{
    auto* band = new QLabel(parent);
    // The style sheet below selects by this name, so the two must change together.
    band->setObjectName(QStringLiteral("panTitle"));
    band->setTextFormat(Qt::PlainText);
    QFont font = band->font();
    font.setBold(true);
    font.setPixelSize(Theme::Scaled(13));
    band->setFont(font);
    band->setFixedHeight(Theme::LineHeight(font, 34));
    band->setIndent(Theme::Scaled(10));
    band->setStyleSheet(
        Theme::Style("QLabel#panTitle { color: @titleText; border: none; border-bottom: 1px solid @headerEdge;"
                     " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 @bandLeft, stop:1 @bandRight); }"));
    return band;
}

QFrame* MakeSeparator(QWidget* parent)
{
    auto* line = new QFrame(parent);
    line->setObjectName(QStringLiteral("Bevel1"));
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    return line;
}

QPushButton* MakeDialogButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumSize(Theme::Scaled(67), Theme::Scaled(28));
    // Buttons in a QDialog are auto-default unless told otherwise, and Enter could then press one
    // of them.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeFieldLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    // Text that looks like markup is shown as written.
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(Theme::Scaled(80));
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void SetDialogFont(QWidget* dialog, int pixels)
{
    dialog->setFont(Theme::ScaledFont(QStringLiteral("Tahoma"), pixels));
}

QGridLayout* MakeFieldGrid()
{
    auto* fields = new QGridLayout;
    fields->setContentsMargins(16, 16, 16, 8);
    fields->setHorizontalSpacing(6);
    fields->setVerticalSpacing(10);
    return fields;
}

QHBoxLayout* MakeButtonRow(QPushButton* apply, QPushButton* close)
{
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    // Equal stretches on both sides keep the two buttons centred.
    buttons->addStretch(1);
    buttons->addWidget(apply);
    buttons->addWidget(close);
    buttons->addStretch(1);
    return buttons;
}

void StackDialog(
    QDialog* dialog, QLabel* title, QLayout* fields, QPushButton* apply, QPushButton* close, FieldsHeight height)
{
    auto* column = new QVBoxLayout(dialog);
    // No side margins, so the title band and the separator run the full width; a grid from
    // MakeFieldGrid brings its own.
    column->setContentsMargins(0, 0, 0, 12);
    column->addWidget(title);
    // With Grow, spare height goes to the fields. Otherwise an empty stretch below takes it, and
    // the fields stay together under the title.
    if (height == FieldsHeight::Grow) {
        column->addLayout(fields, 1);
    } else {
        column->addLayout(fields);
        column->addStretch(1);
    }
    column->addWidget(MakeSeparator(dialog));
    column->addSpacing(8);
    column->addLayout(MakeButtonRow(apply, close));
}
