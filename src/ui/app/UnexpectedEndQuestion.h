// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/tracking/TimingSession.h"

#include <optional>

struct AppContext;

// The last run was timed when the program stopped unexpectedly: offers once to keep its time up
// to the last sign of life. When the user had been away since a moment the record names, the
// offer is the away question's: keep it all, stop where the time away began, or stop there and
// time the task again from now (the task given back, to be started once the windows are filled).
// When that end cannot be stored, the offer comes again next time.
std::optional<TaskToTime> AskAboutUnexpectedEnd(const AppContext& context);
