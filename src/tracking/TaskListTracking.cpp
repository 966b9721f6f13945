// The task panel's part of timing: start, switch and stop.
#include "tasks/uTaskList.h"

void TfrmTaskList::gridTaskListButtonClick(int, int) {}
void TfrmTaskList::StartTaskAtRow(int) {}
void TfrmTaskList::StopRunningTask() {}
