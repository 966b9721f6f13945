// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "ui/command/Outcome.h"

#include <string>
#include <vector>

// Carries out `velorin arguments...` for the launcher in programFolder. Prints nothing itself.
CommandOutcome RunCommand(const std::vector<std::string>& arguments, const std::string& programFolder);
