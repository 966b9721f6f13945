// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

class QEvent;
class QObject;

// Stamps for bench/measure-timing.sh, which times the program from outside. Only when the
// environment variable VELORIN_TIMING_TRACE is set, the program writes to stderr:
//   velorin-trace press NS           a mouse button went down, before the press is handled
//   velorin-trace release NS         a mouse button came up, before the release is handled
//   velorin-trace request NS         a start, stop or toggle came over the session bus
//   velorin-trace painted NS         a window's repaint was drawn and handed to the display: each
//                                    one until the first click, then the first after each release
//                                    or request
//   velorin-trace cell COL ROW X Y   the centre of a task grid cell in screen pixels, for the first
//                                    three rows' Start and Stop cells, after a repaint that moved them,
//                                    until the first click
// NS is CLOCK_MONOTONIC in nanoseconds. Without the variable nothing is written.
namespace TimingTrace {

bool Enabled();
// Delivers the event through deliver, writing its stamp around it.
bool Deliver(QObject* receiver, QEvent* event, const std::function<bool()>& deliver);
// A request from another program, stamped as a click is.
void NoteRequest();

} // namespace TimingTrace
