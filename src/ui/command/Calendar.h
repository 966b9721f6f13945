// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Calendar days without a time zone, as the store's local date-time texts count them.
struct CivilDay {
    int year = 1970;
    int month = 1;
    int day = 1;

    friend bool operator==(const CivilDay&, const CivilDay&) = default;
    friend auto operator<=>(const CivilDay&, const CivilDay&) = default;
};

// The periods the overview's totals group days by: days, weeks from Monday, calendar months.
enum class Grouping { None, Day, Week, Month };

std::int64_t DaysSinceEpoch(const CivilDay& day);
CivilDay DayFromEpochDays(std::int64_t days);
CivilDay AddDays(const CivilDay& day, std::int64_t count);
// 1 for Monday to 7 for Sunday.
int DayOfWeek(const CivilDay& day);

// "YYYY-MM-DD" of a day that exists in the calendar; nothing for any other text.
std::optional<CivilDay> ParseIsoDay(std::string_view text);
std::string IsoText(const CivilDay& day);

// The local day of a moment in UTC milliseconds, and today's.
CivilDay LocalDayOf(std::int64_t instantMs);
CivilDay LocalToday();

// The period that holds the day, by its first day; the next period's first day.
CivilDay PeriodStart(const CivilDay& day, Grouping grouping);
CivilDay NextPeriod(const CivilDay& start, Grouping grouping);
// The period's label, as the overview's totals write it: "2026-12-28", ISO week "2026-W53", "2026-12".
std::string PeriodLabel(const CivilDay& start, Grouping grouping);
