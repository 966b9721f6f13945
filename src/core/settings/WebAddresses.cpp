// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/settings/WebAddresses.h"

#include "VelorinConfig.h"

namespace {
// Picks the help and home page addresses by language code. Both functions rely on IsKorean, whose
// match is exact, so "kor" in lower case gets the general address.
bool IsKorean(const QString& languageCode)
{
    return languageCode == QLatin1String("KOR");
}
} // namespace

QString HelpAddress(const QString& languageCode)
{
    return IsKorean(languageCode) ? QStringLiteral(VELORIN_HELP_URL_KOR) : QStringLiteral(VELORIN_HELP_URL);
}

QString HomeAddress(const QString& languageCode)
{
    return IsKorean(languageCode) ? QStringLiteral(VELORIN_HOME_URL_KOR) : QStringLiteral(VELORIN_HOME_URL);
}
