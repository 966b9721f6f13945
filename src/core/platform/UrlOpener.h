// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QUrl>

#include <functional>

// Hands a web address to the desktop, which opens it in the user's default browser.
namespace UrlOpener {

using Handler = std::function<void(const QUrl&)>;

// Opens the address; a desktop that cannot open it reports nothing.
void Open(const QUrl& url);

// Replaces what Open does (tests record the address instead); an empty handler restores the desktop.
void SetHandler(Handler handler);

} // namespace UrlOpener
