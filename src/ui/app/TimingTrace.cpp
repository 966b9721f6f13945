// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/TimingTrace.h"

#include "ui/grid/Grid.h"
#include "ui/grid/GridRoles.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

#include <cstdio>
#include <ctime>

namespace {

long long MonotonicNs()
{
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<long long>(now.tv_sec) * 1'000'000'000LL + now.tv_nsec;
}

void Stamp(const char* what)
{
    std::fprintf(stderr, "velorin-trace %s %lld\n", what, MonotonicNs());
    std::fflush(stderr);
}

// Written again whenever a cell has moved since the last report: the first repaints come before the
// window's layout has settled.
void ReportTaskCells()
{
    static QString lastReport;
    const QWidget* window = nullptr;
    for (const QWidget* top : QApplication::topLevelWidgets())
        if (top->objectName() == QLatin1String("frmMain") && top->isVisible())
            window = top;
    const auto* grid = window ? window->findChild<const Grid*>(QStringLiteral("gridTaskList")) : nullptr;
    if (!grid)
        return;
    // The button cells of the first rows, by their column and their row counted from 1.
    QString report;
    const QAbstractItemModel* tasks = grid->model();
    for (int row = 0; row < std::min(tasks->rowCount(), 3); ++row) {
        for (int col = 0; col < tasks->columnCount(); ++col) {
            const QModelIndex cell = tasks->index(row, col);
            if (cell.data(GridRole::Kind).toInt() != int(CellKind::Button))
                continue;
            const QPoint centre = grid->viewport()->mapToGlobal(grid->visualRect(cell).center());
            report += QStringLiteral("velorin-trace cell %1 %2 %3 %4\n")
                          .arg(col)
                          .arg(row + 1)
                          .arg(centre.x())
                          .arg(centre.y());
        }
    }
    if (report == lastReport)
        return;
    lastReport = report;
    std::fputs(report.toUtf8().constData(), stderr);
    std::fflush(stderr);
}

// The cells are reported until the first click. Only the first repaint after the start and after
// each click or request is stamped: the repaints of a timed task every second are measured without
// a write of their own.
bool clicked = false;
bool stampRepaint = true;

} // namespace

bool TimingTrace::Enabled()
{
    static const bool enabled = qEnvironmentVariableIsSet("VELORIN_TIMING_TRACE");
    return enabled;
}

bool TimingTrace::Deliver(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)
{
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && receiver->isWindowType()) {
        Stamp("press");
        clicked = true;
    }
    if (type == QEvent::MouseButtonRelease && receiver->isWindowType()) {
        Stamp("release");
        stampRepaint = true;
    }
    const bool result = deliver();
    // A window's repaint request comes to its top-level widget, which paints and flushes.
    if (type == QEvent::UpdateRequest && receiver->isWidgetType() && static_cast<QWidget*>(receiver)->isWindow()) {
        if (stampRepaint)
            Stamp("painted");
        if (!clicked)
            ReportTaskCells();
        else
            stampRepaint = false;
    }
    return result;
}

void TimingTrace::NoteRequest()
{
    if (!Enabled())
        return;
    Stamp("request");
    clicked = true;
    stampRepaint = true;
}
