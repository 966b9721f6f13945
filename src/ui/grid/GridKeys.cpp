// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/grid/GridKeys.h"

#include "ui/grid/Grid.h"

#include <QAbstractButton>
#include <QKeyEvent>

namespace {

// Turns key presses on a grid into clicks on its title bar's buttons or into the row action.
// BindGridKeys puts one filter on the grid, which sees each key press before the grid does:
// eventFilter lets other events and keys with modifiers through, Handle picks the target, and
// Click or ActOnRow tells whether the key is used up. A key without a button or row action goes on
// to the grid.
class GridKeyFilter : public QObject {
public:
    GridKeyFilter(Grid& grid, GridKeyMap keys)
        : QObject(&grid)
        , m_grid(grid)
        , m_keys(std::move(keys))
    {
        setObjectName(QStringLiteral("gridKeys"));
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_grid || event->type() != QEvent::KeyPress)
            return false;
        const auto* key = static_cast<QKeyEvent*>(event);
        // The keypad's Enter, Insert and Delete count as the main keys.
        if ((key->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
            return false;
        return Handle(key->key());
    }

private:
    bool Handle(int key)
    {
        switch (key) {
        case Qt::Key_Insert:
            return Click(m_keys.add);
        case Qt::Key_F2:
            return Click(m_keys.edit);
        case Qt::Key_Delete:
            return Click(m_keys.remove);
        case Qt::Key_Return:
        case Qt::Key_Enter:
            return m_keys.enterEdits ? Click(m_keys.edit) : ActOnRow();
        case Qt::Key_Space:
            return ActOnRow();
        default:
            return false;
        }
    }

    static bool Click(QAbstractButton* button)
    {
        if (!button)
            return false;
        button->click(); // nothing while the button is disabled
        return true;
    }

    bool ActOnRow()
    {
        if (!m_keys.rowAction)
            return false;
        const int row = m_grid.SelectedRow();
        if (row >= 0)
            m_keys.rowAction(row);
        // Used up even with no row selected, so that the grid doesn't handle the key in its own
        // way.
        return true;
    }

    Grid& m_grid;
    GridKeyMap m_keys;
};

} // namespace

void BindGridKeys(Grid& grid, GridKeyMap keys)
{
    grid.installEventFilter(new GridKeyFilter(grid, std::move(keys)));
}
