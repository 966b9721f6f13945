#include "ui/tracking/RunningDisplay.h"

#include "ui/app/uMain.h"
#include "ui/history/uTaskLog.h"
#include "core/platform/Clock.h"
#include "ui/tasks/uTaskList.h"
#include "core/tracking/Durations.h"

#include <QFrame>
#include <QLabel>
#include <QTimer>

void ShowRunningHeader(AppContext& context, const QString& taskName)
{
    TfrmMain& main = *context.frmMain;
    main.lblTaskName->setText(taskName);
    main.lblDurationTime->setText(DurationText(0));
    main.panTaskName->show();
    main.panDurationTime->show();
}

void HideRunningHeader(AppContext& context)
{
    TfrmMain& main = *context.frmMain;
    main.panTaskName->hide();
    main.panDurationTime->hide();
}

void ShowRunningTime(AppContext& context)
{
    const TRunningTask& running = context.Tracking->RunningTask;
    const qint64 elapsed = ElapsedMs(running.StartTime, Clock::Now());
    if (TfrmTaskList* tasks = context.frmTaskList)
        tasks->ShowDurations(tasks->FindTaskRow(running.TaskCode), elapsed);
    if (TfrmTaskLog* history = context.frmTaskLog)
        history->ShowDurations(history->FindTaskLogRow(running.TaskLogCode), elapsed);
    context.frmMain->lblDurationTime->setText(DurationText(elapsed));
    // The stopwatch window, once it exists, shows the same text here, and the tray icon is
    // animated here while the main window is hidden in the tray.
}
