// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QLoggingCategory>

// The store's messages (statements that fail, transactions rolled back); quiet unless
// QT_LOGGING_RULES="velorin.store.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcStore)
