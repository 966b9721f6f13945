// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "core/platform/IdleTime.h"

#include <QByteArray>

#include <cstdint>

struct xcb_connection_t;

// The X server's idle time from its MIT-SCREEN-SAVER extension. It keeps a connection of its own,
// so that it works whatever Qt's platform plugin is and never touches the plugin's connection.
class X11IdleTimeReader : public IdleTimeReader {
public:
    // display: an X display name (":0"); empty for the DISPLAY variable's. Nothing when the display
    // cannot be opened or has no screen-saver extension.
    static std::unique_ptr<X11IdleTimeReader> Open(const QByteArray& display = {});
    ~X11IdleTimeReader() override;
    X11IdleTimeReader(const X11IdleTimeReader&) = delete;
    X11IdleTimeReader& operator=(const X11IdleTimeReader&) = delete;

    // One round trip to the server. Nothing once the server has gone.
    std::optional<qint64> IdleMs() override;
    QString Name() const override;

private:
    X11IdleTimeReader(xcb_connection_t* connection, std::uint32_t root);

    xcb_connection_t* m_connection;
    std::uint32_t m_root;
};
