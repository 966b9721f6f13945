// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/store/StoreRows.h"

#include <QByteArrayView>

// A stored time text, as the engine's UTF-8 bytes, read as the date and time it writes, with no
// time zone worked out.
WallClock StoredWallClock(QByteArrayView utf8);

// end minus start in milliseconds, counting every day as 24 hours: what the engine's julianday
// difference gives for two stored times (VELORIN_SQL_DURATION_MS). 0 when either is invalid.
qint64 WallClockMsTo(const WallClock& start, const WallClock& end);
