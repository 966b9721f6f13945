// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/UrlOpener.h"

#include <QDesktopServices>

namespace {

// Open calls the handler held in this function's static, which is made at first use, and goes to
// QDesktopServices while it is empty; SetHandler replaces it.
UrlOpener::Handler& CurrentHandler()
{
    static UrlOpener::Handler handler;
    return handler;
}

} // namespace

void UrlOpener::Open(const QUrl& url)
{
    if (const Handler& handler = CurrentHandler())
        handler(url);
    else
        QDesktopServices::openUrl(url);
}

void UrlOpener::SetHandler(Handler handler)
{
    CurrentHandler() = std::move(handler);
}
