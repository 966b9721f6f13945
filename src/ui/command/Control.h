// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/command/CommandLine.h"
#include "ui/command/DataPlace.h"
#include "ui/command/Outcome.h"
#include "ui/command/Texts.h"

// `velorin` alone: the running window to the front (Show), or the window program when none runs.
CommandOutcome ShowOrOpenWindow(const Invocation& invocation, const DataPlace& place, const CommandTexts& texts);

// start, stop and toggle: through the running program on the session bus. start and toggle start
// the window program hidden first when none runs.
CommandOutcome ControlTiming(const Invocation& invocation, const DataPlace& place, const CommandTexts& texts);
