// The main window's part of timing: the running entry and the one-second tick.
#include "app/uMain.h"

int TfrmMain::StartTaskLog(int, int) { return 0; }
void TfrmMain::StopTaskLog(int) {}
void TfrmMain::ThreadedTimerTimer() {}
