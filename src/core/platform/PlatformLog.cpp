// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/PlatformLog.h"

Q_LOGGING_CATEGORY(lcPlatform, "velorin.platform", QtWarningMsg)
