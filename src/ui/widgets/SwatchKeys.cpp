// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/widgets/SwatchKeys.h"

#include <QAbstractButton>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>

namespace {

// Gives a menu's color popup its keyboard control and its swatches their accessible names.
// EnableSwatchKeys looks the buttons up once by object name, so they must exist before the call,
// and hands them to a SwatchKeyFilter that watches the menu and each button. When the menu shows,
// the filter focuses the chosen color's button; after that, key presses pass through Handle, which
// moves the focus, clicks or closes the menu.
struct NamedColor {
    QRgb rgb;
    const char* name;
};

const NamedColor kNames[] = {
    { qRgb(0, 0, 0), "Black" },
    { qRgb(153, 51, 0), "Brown" },
    { qRgb(51, 51, 0), "Olive Green" },
    { qRgb(0, 51, 0), "Dark Green" },
    { qRgb(0, 51, 102), "Dark Teal" },
    { qRgb(0, 0, 128), "Dark Blue" },
    { qRgb(51, 51, 153), "Indigo" },
    { qRgb(51, 51, 51), "Gray 80%" },
    { qRgb(128, 0, 0), "Dark Red" },
    { qRgb(255, 102, 0), "Orange" },
    { qRgb(128, 128, 0), "Dark Yellow" },
    { qRgb(0, 128, 0), "Green" },
    { qRgb(0, 128, 128), "Teal" },
    { qRgb(0, 0, 255), "Blue" },
    { qRgb(102, 102, 153), "Blue Gray" },
    { qRgb(128, 128, 128), "Gray 50%" },
    { qRgb(255, 0, 0), "Red" },
    { qRgb(255, 153, 0), "Light Orange" },
    { qRgb(153, 204, 0), "Lime" },
    { qRgb(51, 153, 102), "Sea Green" },
    { qRgb(51, 204, 204), "Aqua" },
    { qRgb(51, 102, 255), "Light Blue" },
    { qRgb(128, 0, 128), "Violet" },
    { qRgb(150, 150, 150), "Gray 40%" },
    { qRgb(255, 0, 255), "Pink" },
    { qRgb(255, 204, 0), "Gold" },
    { qRgb(255, 255, 0), "Yellow" },
    { qRgb(0, 255, 0), "Bright Green" },
    { qRgb(0, 255, 255), "Turquoise" },
    { qRgb(0, 204, 255), "Sky Blue" },
    { qRgb(153, 51, 102), "Plum" },
    { qRgb(192, 192, 192), "Gray 25%" },
    { qRgb(255, 153, 204), "Rose" },
    { qRgb(255, 204, 153), "Tan" },
    { qRgb(255, 255, 153), "Light Yellow" },
    { qRgb(204, 255, 204), "Light Green" },
    { qRgb(204, 255, 255), "Light Turquoise" },
    { qRgb(153, 204, 255), "Pale Blue" },
    { qRgb(204, 153, 255), "Lavender" },
    { qRgb(255, 255, 255), "White" },
};

// The buttons in the order the arrows walk them: "Default Color" first, then the palette.
class SwatchKeyFilter : public QObject {
public:
    // The menu is the filter's parent and deletes it, so the filter needs no other owner.
    // chosenIndex is kept and asked at each showing, not here.
    SwatchKeyFilter(QMenu& menu, QList<QAbstractButton*> buttons, int columns, std::function<int()> chosenIndex)
        : QObject(&menu)
        , m_menu(menu)
        , m_buttons(std::move(buttons))
        , m_columns(columns)
        , m_chosenIndex(std::move(chosenIndex))
    {
        for (QAbstractButton* button : m_buttons) {
            button->setFocusPolicy(Qt::StrongFocus);
            button->installEventFilter(this);
        }
        m_menu.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched == &m_menu) {
            // The index counts palette entries, while the button list starts with "Default Color":
            // entry 4 is button 5, and -1, a color outside the palette, becomes button 0.
            if (event->type() == QEvent::Show)
                FocusButton(m_chosenIndex() + 1);
            return false;
        }
        if (event->type() != QEvent::KeyPress)
            return false;
        const int at = int(m_buttons.indexOf(static_cast<QAbstractButton*>(watched)));
        // A handled key ends here, so that the button and the menu do not act on it too; other
        // keys go on to the button.
        return at >= 0 && Handle(at, static_cast<QKeyEvent*>(event)->key());
    }

private:
    bool Handle(int at, int key)
    {
        switch (key) {
        case Qt::Key_Left:
        case Qt::Key_Right:
        case Qt::Key_Up:
        case Qt::Key_Down:
            FocusButton(Step(at, key));
            return true;
        case Qt::Key_Return:
        case Qt::Key_Enter:
        case Qt::Key_Space:
            m_buttons[at]->click();
            return true;
        case Qt::Key_Escape:
            m_menu.close();
            return true;
        default:
            return false;
        }
    }

    // Position 0 is "Default Color", above the first row; the palette follows row by row.
    int Step(int at, int key) const
    {
        const int last = int(m_buttons.size()) - 1;
        if (at == 0)
            return key == Qt::Key_Down || key == Qt::Key_Right ? 1 : 0;
        // Rows are counted without "Default Color": with 8 columns, button 9 is swatch 8, the
        // first of the second row, so Left stays and Up leads to button 1.
        const int swatch = at - 1;
        switch (key) {
        case Qt::Key_Left:
            return swatch % m_columns == 0 ? at : at - 1;
        case Qt::Key_Right:
            // Right does not wrap to the next row, and the check for the last button covers a row
            // that is not full.
            return swatch % m_columns == m_columns - 1 || at == last ? at : at + 1;
        case Qt::Key_Up:
            return swatch < m_columns ? 0 : at - m_columns;
        default:
            // With 40 swatches in 8 columns, Down leads from button 32 to 40, but stays on 33, as
            // there is no button 41.
            return at + m_columns <= last ? at + m_columns : at;
        }
    }

    void FocusButton(int at)
    {
        if (at >= 0 && at < m_buttons.size())
            m_buttons[at]->setFocus(Qt::TabFocusReason);
    }

    QMenu& m_menu;
    QList<QAbstractButton*> m_buttons;
    int m_columns;
    std::function<int()> m_chosenIndex;
};

} // namespace

// For example, (51, 102, 255) gives "Light Blue (#3366FF)"; a color not in the table gives its hex
// text alone.
QString SwatchName(const QColor& color)
{
    const QString hex = color.name(QColor::HexRgb).toUpper();
    for (const NamedColor& named : kNames) {
        // rgb() reports the color as opaque, as qRgb does, so transparency does not affect the
        // match.
        if (named.rgb == color.rgb())
            return QStringLiteral("%1 (%2)").arg(QLatin1String(named.name), hex);
    }
    return hex;
}

void EnableSwatchKeys(
    QMenu& menu, QWidget& popup, const QList<QColor>& palette, int columns, const std::function<QColor()>& chosenColor)
{
    QList<QAbstractButton*> buttons{ popup.findChild<QAbstractButton*>(QStringLiteral("btDefaultColor")) };
    for (int i = 0; i < palette.size(); ++i) {
        // The popup must hold a button swatch0, swatch1 and so on for each palette entry, in the
        // palette's order: the filter relies on entry i being button i + 1.
        auto* swatch = popup.findChild<QAbstractButton*>(QStringLiteral("swatch%1").arg(i));
        swatch->setAccessibleName(SwatchName(palette[i]));
        buttons.append(swatch);
    }
    // The lambda holds its own copies of the palette and the function, but whatever chosenColor
    // refers to must live as long as the menu can be shown.
    new SwatchKeyFilter(menu, buttons, columns, [palette, chosenColor] { return int(palette.indexOf(chosenColor())); });
}
