// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/Calendar.h"

#include <cstdio>
#include <ctime>

namespace {

// Howard Hinnant's days-from-civil algorithm, proleptic Gregorian.
std::int64_t FromCivil(int y, int m, int d)
{
    // January and February count as the end of the year before, which puts the leap day last in
    // the shifted year.
    y -= m <= 2;
    // Rounds down for negative years too: -1 belongs to era -1, not 0.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int yoe = int(y - era * 400);
    // Days since 1 March: 1 January gives (153 * 10 + 2) / 5 = 306.
    const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe 135080: 584388 + 135080 - 719468 = 0.
    return era * 146097 + doe - 719468;
}

int DaysInMonth(int year, int month)
{
    // The month must be 1 to 12, as it indexes the table; ParseIsoDay checks that before it calls.
    static constexpr int kDays[] = { 31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31 };
    const bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : kDays[month - 1];
}

bool ReadDigits(std::string_view text, int& value)
{
    // Empty text would pass as 0 and long text could overflow; the callers pass two or four
    // characters.
    value = 0;
    for (char c : text) {
        if (c < '0' || c > '9')
            return false;
        value = value * 10 + (c - '0');
    }
    return true;
}

} // namespace

std::int64_t DaysSinceEpoch(const CivilDay& day)
{
    return FromCivil(day.year, day.month, day.day);
}

CivilDay DayFromEpochDays(std::int64_t days)
{
    days += 719468;
    const std::int64_t era = (days >= 0 ? days : days - 146096) / 146097;
    const int doe = int(days - era * 146097);
    // The corrections take out the leap days, so that the last day of an era, 146096, gives 145999
    // / 365 = 399 and not 400.
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp + (mp < 10 ? 3 : -9);
    // January and February go back to the calendar year they were moved out of.
    return { int(yoe + era * 400 + (m <= 2)), m, d };
}

CivilDay AddDays(const CivilDay& day, std::int64_t count)
{
    return DayFromEpochDays(DaysSinceEpoch(day) + count);
}

int DayOfWeek(const CivilDay& day)
{
    const std::int64_t days = DaysSinceEpoch(day); // 1970-01-01 was a Thursday
    // The remainder of a negative number is negative, hence the added 7. Day 0 gives 4, Thursday;
    // day -4 gives 7, Sunday.
    return int(((days + 3) % 7 + 7) % 7) + 1;
}

std::optional<CivilDay> ParseIsoDay(std::string_view text)
{
    CivilDay day;
    // The length is tested first, so the fixed positions after it exist.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-' || !ReadDigits(text.substr(0, 4), day.year)
        || !ReadDigits(text.substr(5, 2), day.month) || !ReadDigits(text.substr(8, 2), day.day))
        return std::nullopt;
    if (day.year < 1 || day.month < 1 || day.month > 12 || day.day < 1 || day.day > DaysInMonth(day.year, day.month))
        return std::nullopt;
    return day;
}

std::string IsoText(const CivilDay& day)
{
    char buffer[16];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d", day.year % 10000, day.month % 100, day.day % 100);
    return buffer;
}

CivilDay LocalDayOf(std::int64_t instantMs)
{
    const std::time_t seconds = std::time_t(instantMs / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return { local.tm_year + 1900, local.tm_mon + 1, local.tm_mday };
}

CivilDay LocalToday()
{
    return LocalDayOf(std::int64_t(std::time(nullptr)) * 1000);
}

CivilDay PeriodStart(const CivilDay& day, Grouping grouping)
{
    switch (grouping) {
    case Grouping::Week:
        // Goes back to Monday: a Thursday, 4, moves by -3 days and a Monday by 0.
        return AddDays(day, 1 - DayOfWeek(day));
    case Grouping::Month:
        return { day.year, day.month, 1 };
    case Grouping::Day:
    case Grouping::None:
        break;
    }
    return day;
}

CivilDay NextPeriod(const CivilDay& start, Grouping grouping)
{
    switch (grouping) {
    case Grouping::Week:
        return AddDays(start, 7);
    case Grouping::Month:
        return start.month == 12 ? CivilDay{ start.year + 1, 1, 1 } : CivilDay{ start.year, start.month + 1, 1 };
    case Grouping::Day:
    case Grouping::None:
        break;
    }
    return AddDays(start, 1);
}

std::string PeriodLabel(const CivilDay& start, Grouping grouping)
{
    char buffer[16];
    switch (grouping) {
    case Grouping::Week: {
        // The ISO week's year is the year of its Thursday.
        const CivilDay thursday = AddDays(start, 4 - DayOfWeek(start));
        // Whole weeks since 1 January of the Thursday's year, counted from 1. The week from
        // 2025-12-29 has its Thursday on 2026-01-01 and becomes "2026-W01"; the one from
        // 2026-12-28 has 364 / 7 + 1 = 53.
        const int week = int((DaysSinceEpoch(thursday) - DaysSinceEpoch({ thursday.year, 1, 1 })) / 7 + 1);
        std::snprintf(buffer, sizeof buffer, "%04d-W%02d", thursday.year % 10000, week % 100);
        return buffer;
    }
    case Grouping::Month:
        std::snprintf(buffer, sizeof buffer, "%04d-%02d", start.year % 10000, start.month % 100);
        return buffer;
    case Grouping::Day:
    case Grouping::None:
        break;
    }
    return IsoText(start);
}
