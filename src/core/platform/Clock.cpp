// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/Clock.h"

namespace {

Clock::Source& CurrentSource()
{
    static Clock::Source source;
    return source;
}

} // namespace

QDateTime Clock::Now()
{
    const Source& source = CurrentSource();
    return source ? source() : QDateTime::currentDateTime();
}

void Clock::SetSource(Source source)
{
    CurrentSource() = std::move(source);
}
