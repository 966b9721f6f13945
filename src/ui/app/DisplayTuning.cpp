// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/app/DisplayTuning.h"

#include <QByteArray>
#include <QtGlobal>

void PreferImagesInRequests()
{
    static const char kNoShm[] = "QT_XCB_NO_MITSHM";
    if (!qEnvironmentVariableIsSet(kNoShm))
        qputenv(kNoShm, "1");
    else if (qgetenv(kNoShm) == "0")
        qunsetenv(kNoShm); // Qt takes any value, 0 too, as "no shared memory"
}
