// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// Starts, stops and failed ticks of the running task; quiet unless
// QT_LOGGING_RULES="velorin.tracking.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcTracking)
