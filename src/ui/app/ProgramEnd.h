// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class SignOfLife;
class TTranslationList;
class TimingSession;
struct AppContext;

// The close box's question whether to end the program; true when the user says yes.
bool AskToEndProgram(const TTranslationList& translation);

// Stops the running task, if any, before the program ends. A failed stop is tried again until
// it succeeds or the user, told that the time cannot be saved, discards it (true: the program
// may end; the sign of life keeps the time for the next start's offer) or, where canStay, cancels
// (false: the program runs on, the task still timed).
bool StopTimingForShutdown(TimingSession& timing, SignOfLife& signOfLife, const AppContext& context, bool canStay);
