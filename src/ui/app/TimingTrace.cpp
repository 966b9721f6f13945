#include "ui/app/TimingTrace.h"

#include "ui/grid/Grid.h"
#include "ui/tasks/TaskListColumns.h"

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

void ReportTaskCells(const QWidget& window)
{
    const auto* grid = window.findChild<const Grid*>(QStringLiteral("gridTaskList"));
    if (!grid)
        return;
    for (int row = 1; row < std::min(grid->RowCount(), 4); ++row) {
        for (int col : { TaskCol::Start, TaskCol::Stop }) {
            const QRect cell = grid->visualRect(grid->Model().index(row - 1, col));
            const QPoint centre = grid->viewport()->mapToGlobal(cell.center());
            std::fprintf(stderr, "velorin-trace cell %d %d %d %d\n", col, row, centre.x(), centre.y());
        }
    }
    std::fflush(stderr);
}

} // namespace

bool TimingTrace::Enabled()
{
    static const bool enabled = qEnvironmentVariableIsSet("VELORIN_TIMING_TRACE");
    return enabled;
}

bool TimingTrace::Deliver(QObject* receiver, QEvent* event, const std::function<bool()>& deliver)
{
    static bool cellsReported = false;
    const QEvent::Type type = event->type();
    if (type == QEvent::MouseButtonPress && receiver->isWindowType())
        Stamp("press");
    if (type == QEvent::MouseButtonRelease && receiver->isWindowType())
        Stamp("release");
    const bool result = deliver();
    const auto* widget = qobject_cast<const QWidget*>(receiver);
    if (type == QEvent::UpdateRequest && widget && widget->isWindow()) {
        Stamp("painted");
        if (!cellsReported && widget->objectName() == QLatin1String("frmMain")) {
            cellsReported = true;
            ReportTaskCells(*widget);
        }
    }
    return result;
}
