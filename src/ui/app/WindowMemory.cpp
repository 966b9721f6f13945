// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/WindowMemory.h"

#include "core/settings/WindowState.h"
#include "ui/grid/Grid.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QHeaderView>
#include <QScreen>
#include <QSplitter>
#include <QTableView>
#include <QTimer>

namespace {

// The parts whose sizes the user may change, by their objectName.
const QStringList kSplitters = { QStringLiteral("Splitter1"), QStringLiteral("splitTaskList") };
const QStringList kColumnGrids = { QStringLiteral("gridTaskLog") };

QList<QRect> AvailableAreas()
{
    QList<QRect> areas;
    for (const QScreen* screen : QGuiApplication::screens())
        areas.append(screen->availableGeometry());
    return areas;
}

QRect PrimaryArea()
{
    const QScreen* primary = QGuiApplication::primaryScreen();
    return primary ? primary->availableGeometry() : QRect();
}

QList<int> ColumnWidths(const QHeaderView& header)
{
    QList<int> widths;
    for (int col = 0; col < header.count(); ++col)
        widths.append(header.sectionSize(col));
    return widths;
}

// Only the columns the user can drag: a hidden column stays hidden, a stretch column takes the rest.
// Columns added since the widths were kept (they come last) keep their own.
void RestoreColumnWidths(QHeaderView& header, const QList<int>& widths)
{
    if (widths.size() > header.count())
        return;
    for (int col = 0; col < widths.size(); ++col) {
        const bool draggable = header.sectionResizeMode(col) == QHeaderView::Interactive;
        if (draggable && !header.isSectionHidden(col) && widths[col] > 0)
            header.resizeSection(col, widths[col]);
    }
}

QList<int> HiddenColumns(const Grid& grid)
{
    QList<int> hidden;
    for (int col : grid.HideableColumns())
        if (grid.isColumnHidden(col))
            hidden.append(col);
    return hidden;
}

// Only columns the grid lets the user hide.
void RestoreHiddenColumns(Grid& grid, const QList<int>& hidden)
{
    for (int col : grid.HideableColumns())
        if (hidden.contains(col))
            grid.SetColumnShown(col, false);
}

bool ValidSplitterSizes(const QSplitter& splitter, const QList<int>& sizes)
{
    return sizes.size() == splitter.count()
        && std::all_of(sizes.begin(), sizes.end(), [](int size) { return size > 0; });
}

} // namespace

WindowMemory::WindowMemory(QWidget& window, const QString& setupRoot)
    : m_window(window)
    , m_path(WindowStateFilePath(setupRoot))
{ }

void WindowMemory::RestoreWindow()
{
    const WindowState state = ReadWindowState(m_path);
    if (!state.normalGeometry.isValid())
        return;
    const QRect outer = PlaceOnScreens(state.normalGeometry + state.frame, AvailableAreas(), PrimaryArea());
    m_window.setGeometry(outer - state.frame);
    if (state.maximized)
        m_window.setWindowState(m_window.windowState() | Qt::WindowMaximized);
}

// Panels placed in their hosts while the window is being shown appear, and are laid out, only
// when the event loop runs: a splitter given its sizes before it has its real size would keep
// them only in proportion. So the sizes wait until then.
void WindowMemory::RestoreParts()
{
    QTimer::singleShot(0, &m_window, [this] { ApplyParts(); });
}

void WindowMemory::ApplyParts()
{
    for (int pass = 0; pass < 3; ++pass)
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    const WindowState state = ReadWindowState(m_path);
    for (const QString& name : kSplitters) {
        auto* splitter = m_window.findChild<QSplitter*>(name);
        const QList<int> sizes = state.sizes.value(name);
        if (splitter && ValidSplitterSizes(*splitter, sizes))
            splitter->setSizes(sizes);
    }
    for (const QString& name : kColumnGrids) {
        if (auto* grid = m_window.findChild<Grid*>(name)) {
            RestoreHiddenColumns(*grid, state.hiddenColumns.value(name));
            RestoreColumnWidths(*grid->horizontalHeader(), state.sizes.value(name));
        }
    }
}

void WindowMemory::Save() const
{
    WindowState state;
    state.normalGeometry = m_window.normalGeometry();
    state.maximized = m_window.isMaximized();
    const QRect frame = m_window.frameGeometry();
    const QRect inside = m_window.geometry();
    // A maximised window may have no frame: the one of its last normal run is kept.
    state.frame = ReadWindowState(m_path).frame;
    if (!state.maximized) {
        state.frame = QMargins(inside.left() - frame.left(), inside.top() - frame.top(), frame.right() - inside.right(),
            frame.bottom() - inside.bottom());
    }
    for (const QString& name : kSplitters) {
        if (const auto* splitter = m_window.findChild<QSplitter*>(name))
            state.sizes.insert(name, splitter->sizes());
    }
    for (const QString& name : kColumnGrids) {
        if (const auto* grid = m_window.findChild<Grid*>(name)) {
            state.sizes.insert(name, ColumnWidths(*grid->horizontalHeader()));
            state.hiddenColumns.insert(name, HiddenColumns(*grid));
        }
    }
    WriteWindowState(state, m_path);
}
