/*
 * Builds the widgets that the small dialogs share, each with its fixed look already set. Every
 * Make function creates its widget as a child of the given parent, so Qt deletes it together with
 * that parent; the returned pointer is for placing and filling it.
 */
#include "widgets/DialogParts.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>

QLabel* MakeTitleBand(QWidget* parent)
{
    auto* band = new QLabel(parent);
    band->setObjectName(QStringLiteral("panTitle"));
    band->setTextFormat(Qt::PlainText);
    band->setFixedHeight(34);
    QFont font = band->font();
    font.setBold(true);
    font.setPixelSize(13);
    band->setFont(font);
    band->setIndent(10);
    // The selector repeats the object name set above; rename one without the other and the band
    // loses its colours and bottom border.
    band->setStyleSheet(QStringLiteral(
        "QLabel#panTitle { color: rgb(60,60,60); border: none; border-bottom: 1px solid rgb(150,150,160);"
        " background: qlineargradient(x1:0, y1:0, x2:1, y2:0, stop:0 rgb(240,230,180), stop:1 rgb(255,250,230)); }"));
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
    button->setMinimumSize(67, 28);
    // A push button inside a QDialog is auto-default unless told otherwise, and Enter could then
    // press it.
    button->setAutoDefault(false);
    return button;
}

QLabel* MakeFieldLabel(QWidget* parent, const char* name, const QString& text)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    label->setTextFormat(Qt::PlainText);
    label->setMinimumWidth(80);
    label->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return label;
}

void SetDialogFont(QWidget* dialog, int pixels)
{
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(pixels);
    dialog->setFont(font);
}
