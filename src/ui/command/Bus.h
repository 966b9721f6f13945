// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

struct DBusConnection;

// The session bus could not be reached (the reason as libdbus tells it).
class BusUnavailable : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The window program's interface: the desktop file's ID as name and interface, and as path with
// dots as slashes.
struct ServiceName {
    std::string name;
    std::string path;
    std::string interface;
};
ServiceName VelorinService();

using BusValue = std::variant<bool, std::string, std::int64_t>;

// A method's answer: its values, or the error's name and message.
struct BusReply {
    std::vector<BusValue> values;
    std::string errorName; // empty when the call succeeded
    std::string errorMessage;

    bool Failed() const { return !errorName.empty(); }
    std::string String(std::size_t index) const;
    bool Flag(std::size_t index) const;
};

// The session bus as DBUS_SESSION_BUS_ADDRESS names it, else $XDG_RUNTIME_DIR/bus when that socket
// is there; never one that would have to be launched.
std::optional<std::string> SessionBusAddress();

// A private connection of libdbus's C API, closed when it goes.
class BusConnection {
public:
    // Throws BusUnavailable.
    explicit BusConnection(const std::string& address);
    ~BusConnection();
    BusConnection(const BusConnection&) = delete;
    BusConnection& operator=(const BusConnection&) = delete;

    bool NameHasOwner(const std::string& name);
    // Calls the service's method with string arguments and waits up to timeoutMs for the answer.
    BusReply Call(
        const ServiceName& service, const char* method, const std::vector<std::string>& arguments, int timeoutMs);

private:
    DBusConnection* m_connection = nullptr;
};
