// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "core/platform/X11IdleTime.h"

#include <xcb/screensaver.h>
#include <xcb/xcb.h>

#include <cstdlib>

namespace {

// The root window of the screen the display name chose; none when it names no screen.
std::optional<xcb_window_t> RootOf(xcb_connection_t* connection, int screenNumber)
{
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    for (int i = 0; screens.rem > 0; xcb_screen_next(&screens), ++i) {
        if (i == screenNumber)
            return screens.data->root;
    }
    return std::nullopt;
}

bool HasScreenSaverExtension(xcb_connection_t* connection)
{
    const xcb_query_extension_reply_t* extension = xcb_get_extension_data(connection, &xcb_screensaver_id);
    return extension != nullptr && extension->present != 0;
}

} // namespace

std::unique_ptr<X11IdleTimeReader> X11IdleTimeReader::Open(const QByteArray& display)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(display.isEmpty() ? nullptr : display.constData(), &screenNumber);
    // xcb_connect always returns a connection; a failed one only carries the error.
    if (xcb_connection_has_error(connection) == 0 && HasScreenSaverExtension(connection)) {
        if (const std::optional<xcb_window_t> root = RootOf(connection, screenNumber))
            return std::unique_ptr<X11IdleTimeReader>(new X11IdleTimeReader(connection, *root));
    }
    xcb_disconnect(connection);
    return nullptr;
}

X11IdleTimeReader::X11IdleTimeReader(xcb_connection_t* connection, std::uint32_t root)
    : m_connection(connection)
    , m_root(root)
{ }

X11IdleTimeReader::~X11IdleTimeReader()
{
    xcb_disconnect(m_connection);
}

std::optional<qint64> X11IdleTimeReader::IdleMs()
{
    if (xcb_connection_has_error(m_connection) != 0)
        return std::nullopt;
    const xcb_screensaver_query_info_cookie_t cookie = xcb_screensaver_query_info(m_connection, m_root);
    // An error is taken here rather than left to pile up in an event queue nobody reads.
    xcb_generic_error_t* error = nullptr;
    xcb_screensaver_query_info_reply_t* reply = xcb_screensaver_query_info_reply(m_connection, cookie, &error);
    std::free(error);
    if (reply == nullptr)
        return std::nullopt;
    const qint64 idle = reply->ms_since_user_input;
    std::free(reply);
    return idle;
}

QString X11IdleTimeReader::Name() const
{
    return QStringLiteral("X11 screen saver");
}
