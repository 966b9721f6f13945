// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/BackgroundStart.h"

#include "ui/app/TDM.h"
#include "ui/app/uMain.h"

#include <cstring>

bool StartsInBackground(int argc, char** argv)
{
    return argc >= 3 && std::strcmp(argv[2], "--background") == 0;
}

void ShowAtStart(TfrmMain& frmMain, TDM& tray, bool background)
{
    if (!background) {
        frmMain.show();
        return;
    }
    frmMain.showMinimized();
    // The balloon greets a user who put the window away; nobody did here.
    tray.BalloonWaitTimer.stop();
}
