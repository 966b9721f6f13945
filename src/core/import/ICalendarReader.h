// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/import/ImportRecord.h"

// An iCalendar file as KTimeTracker keeps its tasks and times: each to-do (VTODO) a task, a
// sub-to-do pointing at its parent by RELATED-TO, and each event (VEVENT) with DTSTART and DTEND
// (or a DURATION) a time entry, related to its to-do. The top-level to-do becomes the project and
// the tree below it the task (see ImportTaskTree). An event without an end is still being timed
// there: open. Times may be UTC, in a named zone or floating (local). An event's description or
// comment is dropped and counted. An event or to-do with a line that does not parse, an event
// without its to-do and an event whose times do not read are unreadable (their BEGIN line), the
// rest is read. A file that ends before END:VCALENDAR or whose blocks do not close in order is
// damaged. Throws ImportError.
ImportSource ReadICalendar(const QString& path);
