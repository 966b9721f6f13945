// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class TDM;
class TfrmMain;

// True when the launch word is followed by "--background": a start asked for by a command, to
// time a task without the window coming up.
bool StartsInBackground(int argc, char** argv);

// The window's first show. In the background it fills its panels as on any start (the questions
// of the start are asked all the same), then goes to the tray without the balloon, or, without a
// tray, stays minimised.
void ShowAtStart(TfrmMain& frmMain, TDM& tray, bool background);
