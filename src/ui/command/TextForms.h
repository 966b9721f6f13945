// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <string>
#include <string_view>

// "H:MM:SS" with every hour: 25 hours are "25:00:00", never a day and an hour. Negative is 0.
std::string DurationText(std::int64_t milliseconds);
// The moment in local time: "HH:MM" on the day given, "YYYY-MM-DD HH:MM" on another.
std::string LocalClockText(std::int64_t instantMs, std::int64_t nowMs);
// ISO 8601 in local time with its offset: "2026-12-18T09:05:00+01:00".
std::string LocalIsoText(std::int64_t instantMs);
// A JSON string, quotes included; control characters escaped.
std::string JsonString(std::string_view text);
// A CSV field as RFC 4180 writes it: quoted when it holds a comma, a quote or a line break.
std::string CsvField(std::string_view text);
// The current time in UTC milliseconds.
std::int64_t NowMs();
