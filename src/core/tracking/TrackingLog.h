#pragma once

#include <QLoggingCategory>

// Starts, stops and failed ticks of the running task; quiet unless
// QT_LOGGING_RULES="velorin.tracking.debug=true".
Q_DECLARE_LOGGING_CATEGORY(lcTracking)
