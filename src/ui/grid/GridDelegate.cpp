// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/GridDelegate.h"

#include "ui/grid/GridCell.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHelpEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionButton>
#include <QToolTip>

namespace {

// Paints a cell from the GridCell read from its model: first the background, which shows the
// selection, then text, check box, button or bar according to its kind. ControlRect places the
// check boxes and buttons here and also serves the grid's click test, so a change to it moves the
// drawing and the clickable area together. Text and bar cells shorten text that does not fit, and
// helpEvent then offers the whole text as a tooltip.
constexpr int kTextMargin = 3;

QStyle* StyleOf(const QWidget* widget)
{
    // Drawing and measuring both come through here, so a control is measured by the same style
    // that draws it, also when the option names no widget.
    return widget ? widget->style() : QApplication::style();
}

QFont CellFont(const QStyleOptionViewItem& option, const GridCell& cell)
{
    QFont font = option.font;
    // A font accepts only point sizes above 0, so 0 keeps the size of the option's font.
    if (cell.pointSize > 0)
        font.setPointSizeF(cell.pointSize);
    return font;
}

int BarWidth(const QRect& inner, int value)
{
    // Adding 50 rounds to the nearest pixel: a width of 98 at 67 percent gives (6566 + 50) / 100 =
    // 66, where plain division would give 65. 0 percent gives 0 and 100 percent the full width.
    return (inner.width() * value + 50) / 100;
}

QRect Centred(QSize size, const QRect& within)
{
    // Limited to the cell first, so a control larger than its cell is not drawn or clicked outside
    // it: a button of 80 by 24 in a cell of 60 by 21 becomes 60 by 21.
    size = size.boundedTo(within.size());
    QRect rect(QPoint(), size);
    rect.moveCenter(within.center());
    return rect;
}

// Button captions come from the language table; a "&" in one is shown, not taken as a shortcut.
QString LiteralCaption(QString caption)
{
    return caption.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

void DrawPlainText(QPainter* painter, const QRect& rect, Qt::Alignment alignment, const QString& text)
{
    // Measured with the painter's current font, so callers must set the font before they call
    // this.
    const QString shown = painter->fontMetrics().elidedText(text, Qt::ElideRight, rect.width());
    painter->drawText(rect, int(alignment) | Qt::TextSingleLine, shown);
}

} // namespace

GridDelegate::GridDelegate(QObject* parent)
    : QStyledItemDelegate(parent)
{ }

bool GridDelegate::IsElided(const QStyleOptionViewItem& option, const GridCell& cell)
{
    // Check boxes show no text, and button captions are not shortened with an ellipsis.
    if (cell.kind != CellKind::Text && cell.kind != CellKind::Bar)
        return false;
    // A text cell loses the margin on both sides, as in DrawText: a cell of 100 pixels leaves 100
    // - 2 * 3 = 94 for the text.
    const int width = option.rect.width() - (cell.kind == CellKind::Text ? 2 * kTextMargin : 0);
    return QFontMetrics(CellFont(option, cell)).horizontalAdvance(cell.text) > width;
}

bool GridDelegate::helpEvent(
    QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option, const QModelIndex& index)
{
    if (event->type() != QEvent::ToolTip || !index.isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const GridCell cell = GridCell::Of(index);
    if (IsElided(option, cell))
        QToolTip::showText(event->globalPos(), cell.text, view, option.rect);
    else
        QToolTip::hideText();
    // Reported as handled in both cases, so the base class does not go on to show the model's own
    // tooltip role.
    return true;
}

void GridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    const GridCell cell = GridCell::Of(index);
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    painter->fillRect(option.rect, selected ? QBrush(m_selectionColor) : option.palette.base());
    switch (cell.kind) {
    case CellKind::Text:
        // Only the horizontal part of the model's alignment is kept, because DrawText adds
        // vertical centring itself and the two could conflict.
        DrawText(
            painter, option, cell, Qt::Alignment(index.data(Qt::TextAlignmentRole).toInt()) & Qt::AlignHorizontal_Mask);
        break;
    case CellKind::CheckBox:
        DrawCheckBox(painter, option, cell);
        break;
    case CellKind::Button:
    case CellKind::PictureButton:
        DrawButton(painter, option, cell);
        break;
    case CellKind::Bar:
        DrawBar(painter, option, cell);
        break;
    }
}

QRect GridDelegate::ControlRect(const QRect& cellRect, const GridCell& cell, const QWidget* widget)
{
    switch (cell.kind) {
    case CellKind::CheckBox: {
        const QStyle* style = StyleOf(widget);
        const QSize indicator(style->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, widget),
            style->pixelMetric(QStyle::PM_IndicatorHeight, nullptr, widget));
        return Centred(indicator, cellRect);
    }
    case CellKind::Button:
    case CellKind::PictureButton: // a designed size, scaled with the system font
        // Scaled first and then limited to the cell by Centred, so a large system font cannot push
        // the button over its neighbours.
        return Centred(
            QSize(Theme::Scaled(cell.buttonSize.width()), Theme::Scaled(cell.buttonSize.height())), cellRect);
    default:
        // Cells without a control give an empty rectangle. It contains no point, so a click there
        // only reaches the row.
        return {};
    }
}

QColor GridDelegate::TextColor(const QStyleOptionViewItem& option, const GridCell& cell) const
{
    // The colour for selected rows comes first, then the cell's own, then the palette's; an
    // invalid colour passes the choice on to the next.
    if (option.state.testFlag(QStyle::State_Selected) && m_selectedTextColor.isValid())
        return m_selectedTextColor;
    return cell.fontColor.isValid() ? cell.fontColor : option.palette.color(QPalette::Text);
}

void GridDelegate::DrawText(
    QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell, Qt::Alignment alignment) const
{
    // The view paints its cells with one painter, so the font and pen must be put back for the
    // next cell.
    painter->save();
    painter->setFont(CellFont(option, cell));
    painter->setPen(TextColor(option, cell));
    const QRect textRect = option.rect.adjusted(kTextMargin, 0, -kTextMargin, 0);
    DrawPlainText(painter, textRect, alignment | Qt::AlignVCenter, cell.text);
    painter->restore();
}

void GridDelegate::DrawCheckBox(QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell) const
{
    QStyleOptionButton box;
    box.rect = ControlRect(option.rect, cell, option.widget);
    // Built from the cell alone: the row's selected, hover and focus states are not handed on to
    // the style.
    box.state = QStyle::State_Enabled | (cell.checked ? QStyle::State_On : QStyle::State_Off);
    box.palette = option.palette;
    box.direction = option.direction;
    StyleOf(option.widget)->drawPrimitive(QStyle::PE_IndicatorCheckBox, &box, painter, option.widget);
}

void GridDelegate::DrawButton(QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell) const
{
    painter->save();
    const QFont font = CellFont(option, cell);
    painter->setFont(font);
    QStyleOptionButton button;
    button.rect = ControlRect(option.rect, cell, option.widget);
    button.state = QStyle::State_Enabled | QStyle::State_Raised;
    button.palette = option.palette;
    // The style measures the caption with the option's metrics, not the painter's, so they must
    // come from the same font.
    button.fontMetrics = QFontMetrics(font);
    button.direction = option.direction;
    if (cell.kind == CellKind::PictureButton) {
        button.icon = cell.picture;
        // Leaves two pixels on each side of the picture: a button of 20 by 20 has room for 16 by
        // 16. actualSize may return less than that, but not more.
        button.iconSize = cell.picture.actualSize(button.rect.size() - QSize(4, 4));
    } else {
        button.text = LiteralCaption(cell.text);
    }
    StyleOf(option.widget)->drawControl(QStyle::CE_PushButton, &button, painter, option.widget);
    painter->restore();
}

void GridDelegate::DrawBar(QPainter* painter, const QStyleOptionViewItem& option, const GridCell& cell) const
{
    // The pixel left free on each side lets the cell's background, and so the selection colour,
    // show around the bar.
    const QRect inner = option.rect.adjusted(1, 1, -1, -1);
    const int barWidth = BarWidth(inner, cell.barValue);
    const QRect barRect(inner.topLeft(), QSize(barWidth, inner.height()));
    // The two parts meet without a gap or overlap: a cell 100 wide has an inner width of 98, and
    // at 67 percent the bar takes 66 and the rest 32.
    const QRect restRect(inner.left() + barWidth, inner.top(), inner.width() - barWidth, inner.height());
    const BarColors& colors = cell.barColors;
    painter->fillRect(barRect, colors.bar);
    painter->fillRect(restRect, colors.rest);

    // Each part shows the text in its own colour: where the text straddles both, it is drawn
    // twice, each time clipped to one part.
    painter->save();
    painter->setFont(CellFont(option, cell));
    // Shortened once for the whole inner width, and drawn below in the same rectangle for both
    // parts, so the two halves of a letter cut by the border line up.
    const QString text = painter->fontMetrics().elidedText(cell.text, Qt::ElideRight, inner.width());
    const std::pair<QRect, QColor> parts[] = { { barRect, colors.textOverBar }, { restRect, colors.textOverRest } };
    for (const auto& [part, textColor] : parts) {
        // At 0 or 100 percent one part has no width and nothing to draw.
        if (part.isEmpty())
            continue;
        painter->save();
        // Intersecting keeps any clip already set on the painter in force.
        painter->setClipRect(part, Qt::IntersectClip);
        painter->setPen(textColor);
        painter->drawText(inner, Qt::AlignCenter | Qt::TextSingleLine, text);
        // Takes the clip off again; otherwise the second part would be intersected with the first
        // and come out empty.
        painter->restore();
    }
    painter->restore();
}
