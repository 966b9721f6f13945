// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/TextForms.h"

#include <cstdio>
#include <ctime>

namespace {

// Turns instants, durations and strings into the forms the command prints, and reads the clock.
// Instants are UTC milliseconds; both local forms go through this one conversion, so they agree on
// time zone and rounding. The JSON and CSV writers work byte by byte and pass UTF-8 sequences
// through unchanged.
std::tm LocalTime(std::int64_t instantMs)
{
    // Floor division: an instant before the epoch still falls in its own second.
    const std::time_t seconds = std::time_t(instantMs >= 0 ? instantMs / 1000 : (instantMs - 999) / 1000);
    std::tm local{};
    localtime_r(&seconds, &local);
    return local;
}

} // namespace

std::string DurationText(std::int64_t milliseconds)
{
    // 90061999 ms are 90061 s, printed as 25:01:01: only minutes and seconds wrap at 60.
    const std::int64_t seconds = milliseconds > 0 ? milliseconds / 1000 : 0;
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%lld:%02d:%02d", static_cast<long long>(seconds / 3600),
        int(seconds / 60 % 60), int(seconds % 60));
    return buffer;
}

std::string LocalClockText(std::int64_t instantMs, std::int64_t nowMs)
{
    const std::tm moment = LocalTime(instantMs);
    const std::tm now = LocalTime(nowMs);
    char buffer[32];
    // The year is compared too, because tm_yday repeats every year.
    if (moment.tm_year == now.tm_year && moment.tm_yday == now.tm_yday)
        std::strftime(buffer, sizeof buffer, "%H:%M", &moment);
    else
        std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &moment);
    return buffer;
}

std::string LocalIsoText(std::int64_t instantMs)
{
    const std::tm moment = LocalTime(instantMs);
    char buffer[48];
    std::strftime(buffer, sizeof buffer, "%Y-%m-%dT%H:%M:%S", &moment);
    const long offset = moment.tm_gmtoff;
    // The sign is split off before dividing: -12600 s become 210 minutes and "-03:30".
    const long minutes = (offset < 0 ? -offset : offset) / 60;
    char zone[40];
    std::snprintf(zone, sizeof zone, "%c%02ld:%02ld", offset < 0 ? '-' : '+', minutes / 60, minutes % 60);
    return std::string(buffer) + zone;
}

std::string JsonString(std::string_view text)
{
    std::string json = "\"";
    for (const char c : text) {
        switch (c) {
        case '"':
            json += "\\\"";
            break;
        case '\\':
            json += "\\\\";
            break;
        case '\n':
            json += "\\n";
            break;
        case '\r':
            json += "\\r";
            break;
        case '\t':
            json += "\\t";
            break;
        default:
            // Without the cast, a signed char would make UTF-8 bytes from 0x80 up negative, and
            // they would be escaped as control characters.
            if (static_cast<unsigned char>(c) < 0x20) {
                char escaped[8];
                std::snprintf(escaped, sizeof escaped, "\\u%04x", unsigned(static_cast<unsigned char>(c)));
                json += escaped;
            } else {
                json += c;
            }
        }
    }
    return json + '"';
}

std::string CsvField(std::string_view text)
{
    if (text.find_first_of(",\"\r\n") == std::string_view::npos)
        return std::string(text);
    std::string field = "\"";
    for (const char c : text) {
        // A quote inside the field is doubled: a"b becomes "a""b".
        if (c == '"')
            field += '"';
        field += c;
    }
    return field + '"';
}

std::int64_t NowMs()
{
    timespec now{};
    // The real-time clock, because the result is compared with instants kept in the store.
    clock_gettime(CLOCK_REALTIME, &now);
    return std::int64_t(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}
