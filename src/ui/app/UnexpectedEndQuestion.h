// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

struct AppContext;

// The last run was timed when the program stopped unexpectedly: offers once to keep its time up
// to the last sign of life. When that end cannot be stored, the offer comes again next time.
void AskAboutUnexpectedEnd(const AppContext& context);
