// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// What the desktop and the system tell or fail to tell (logind, the screen saver); quiet unless
// QT_LOGGING_RULES="velorin.platform.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
