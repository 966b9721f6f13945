// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/ColorPicker.h"

#include "ui/widgets/SwatchKeys.h"
#include "ui/widgets/Theme.h"

#include <QGridLayout>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>
#include <QWidgetAction>

#include <iterator>

namespace {

// Builds a tool button whose drop-down offers a default entry above a grid of colour swatches. A
// click on an entry goes through Choose, which closes the menu, stores the colour, redraws the
// button and emits the signal; a colour set from outside is stored and drawn without a signal. The
// swatches are painted at several pixel ratios, so that they stay sharp on dense screens.
QPixmap SwatchPicture(const QColor& color, const QSize& size, qreal pixelRatio)
{
    QPixmap pixmap(size * pixelRatio);
    pixmap.setDevicePixelRatio(pixelRatio);
    pixmap.fill(color);
    QPainter p(&pixmap);
    p.setPen(QPen(Theme::kSwatchFrame, 0)); // one device pixel wide at any ratio
    // Stopping one device pixel short keeps the right and bottom lines inside the picture: at
    // width 14 and ratio 2 the line is at 13.5, device pixel 27, the last of 28.
    p.drawRect(QRectF(0, 0, size.width() - 1.0 / pixelRatio, size.height() - 1.0 / pixelRatio));
    return pixmap;
}

QIcon SwatchIcon(const QColor& color, const QSize& size)
{
    QIcon icon;
    for (qreal ratio : { 1.0, 2.0 })
        icon.addPixmap(SwatchPicture(color, size, ratio));
    // Screens denser than 2 get a picture of their own, so that the doubled one is not stretched.
    if (const qreal screens = Theme::PictureRatio(); screens > 2)
        icon.addPixmap(SwatchPicture(color, size, screens));
    return icon;
}

// The swatches row by row, eight to a row as the picker shows them.
// clang-format off
constexpr QRgb kSwatches[] = {
    0x000000, 0x993300, 0x333300, 0x003300, 0x003366, 0x000080, 0x333399, 0x333333,
    0x800000, 0xff6600, 0x808000, 0x008000, 0x008080, 0x0000ff, 0x666699, 0x808080,
    0xff0000, 0xff9900, 0x99cc00, 0x339966, 0x33cccc, 0x3366ff, 0x800080, 0x969696,
    0xff00ff, 0xffcc00, 0xffff00, 0x00ff00, 0x00ffff, 0x00ccff, 0x993366, 0xc0c0c0,
    0xff99cc, 0xffcc99, 0xffff99, 0xccffcc, 0xccffff, 0x99ccff, 0xcc99ff, 0xffffff,
};
// clang-format on

} // namespace

const QList<QColor>& ColorPicker::Palette()
{
    // Built on the first call and shared afterwards. The table's values have no alpha part; QColor
    // ignores it here and makes the colours opaque.
    static const QList<QColor> palette(std::begin(kSwatches), std::end(kSwatches));
    return palette;
}

ColorPicker::ColorPicker(QWidget* parent)
    : QToolButton(parent)
{
    setObjectName(QStringLiteral("cbFontColor"));
    setPopupMode(QToolButton::InstantPopup);
    setToolButtonStyle(Qt::ToolButtonIconOnly);
    setIconSize(QSize(40, 14));
    setMinimumSize(69, 22);
    // Must exist before BuildPopup, which makes the popup its child.
    m_menu = new QMenu(this);
    m_menu->setObjectName(QStringLiteral("cbFontColorPopup"));
    auto* action = new QWidgetAction(m_menu);
    QWidget* popup = BuildPopup();
    action->setDefaultWidget(popup);
    // The 8 must match the columns in BuildPopup. The lambda reads m_color at the time of the
    // call, so it gives the current colour.
    EnableSwatchKeys(*m_menu, *popup, Palette(), 8, [this] { return m_color; });
    m_menu->addAction(action);
    setMenu(m_menu);
    UpdateSwatch();
}

QWidget* ColorPicker::BuildPopup()
{
    auto* popup = new QWidget(m_menu);
    auto* column = new QVBoxLayout(popup);
    column->setContentsMargins(4, 4, 4, 4);
    column->setSpacing(4);

    auto* defaultColor = new QPushButton(QStringLiteral("Default Color"), popup);
    defaultColor->setObjectName(QStringLiteral("btDefaultColor"));
    defaultColor->setIcon(SwatchIcon(Qt::black, QSize(12, 12)));
    connect(defaultColor, &QPushButton::clicked, this, [this] { Choose(Qt::black); });
    column->addWidget(defaultColor);

    auto* grid = new QGridLayout;
    grid->setSpacing(2);
    const QList<QColor>& palette = Palette();
    for (int i = 0; i < palette.size(); ++i) {
        auto* swatch = new QToolButton(popup);
        swatch->setObjectName(QStringLiteral("swatch%1").arg(i));
        swatch->setAutoRaise(true);
        swatch->setIconSize(QSize(14, 14));
        swatch->setIcon(SwatchIcon(palette[i], QSize(14, 14)));
        const QColor color = palette[i];
        connect(swatch, &QToolButton::clicked, this, [this, color] { Choose(color); });
        // Eight to a row: swatch 19 goes to row 2, column 3, both counted from 0.
        grid->addWidget(swatch, i / 8, i % 8);
    }
    column->addLayout(grid);
    return popup;
}

void ColorPicker::SetColor(const QColor& color)
{
    m_color = color;
    UpdateSwatch();
}

void ColorPicker::Choose(const QColor& color)
{
    // The entries are widgets placed inside the menu, so a click on them does not close it by
    // itself.
    m_menu->hide();
    SetColor(color);
    // Emitted last, so a slot that asks Color() already gets the new colour.
    emit ColorChosen(color);
}

void ColorPicker::UpdateSwatch()
{
    setIcon(SwatchIcon(m_color, iconSize()));
}
