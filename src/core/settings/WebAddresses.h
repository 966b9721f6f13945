// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The help page and the home page: one address for the language code "KOR", one for all others.
// Their values are build settings.
QString HelpAddress(const QString& languageCode);
QString HomeAddress(const QString& languageCode);
