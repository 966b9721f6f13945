// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/Bus.h"

#include "VelorinConfig.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <memory>

#include <sys/stat.h>

namespace {

// A DBusError freed when it goes.
struct Error {
    DBusError error;
    Error() { dbus_error_init(&error); }
    ~Error() { dbus_error_free(&error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    bool IsSet() const { return dbus_error_is_set(&error); }
    std::string Message() const { return error.message ? error.message : "unknown error"; }
};

struct MessageRelease {
    void operator()(DBusMessage* message) const { dbus_message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageRelease>;

std::vector<BusValue> ValuesOf(DBusMessage* message)
{
    std::vector<BusValue> values;
    DBusMessageIter iter;
    if (!dbus_message_iter_init(message, &iter))
        return values;
    do {
        switch (dbus_message_iter_get_arg_type(&iter)) {
        case DBUS_TYPE_BOOLEAN: {
            dbus_bool_t flag = false;
            dbus_message_iter_get_basic(&iter, &flag);
            values.emplace_back(bool(flag));
            break;
        }
        case DBUS_TYPE_STRING: {
            const char* text = nullptr;
            dbus_message_iter_get_basic(&iter, &text);
            values.emplace_back(std::string(text ? text : ""));
            break;
        }
        case DBUS_TYPE_INT64: {
            dbus_int64_t number = 0;
            dbus_message_iter_get_basic(&iter, &number);
            values.emplace_back(std::int64_t(number));
            break;
        }
        default:
            values.emplace_back(std::string());
        }
    } while (dbus_message_iter_next(&iter));
    return values;
}

} // namespace

ServiceName VelorinService()
{
    std::string path = "/" VELORIN_DESKTOP_ID;
    for (char& c : path)
        if (c == '.')
            c = '/';
    return { VELORIN_DESKTOP_ID, path, VELORIN_DESKTOP_ID };
}

std::string BusReply::String(std::size_t index) const
{
    const std::string* text = index < values.size() ? std::get_if<std::string>(&values[index]) : nullptr;
    return text ? *text : std::string();
}

bool BusReply::Flag(std::size_t index) const
{
    const bool* flag = index < values.size() ? std::get_if<bool>(&values[index]) : nullptr;
    return flag && *flag;
}

std::optional<std::string> SessionBusAddress()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    if (address && *address)
        return std::string(address);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return std::nullopt;
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info { };
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return std::nullopt;
    return "unix:path=" + socket;
}

BusConnection::BusConnection(const std::string& address)
{
    Error error;
    m_connection = dbus_connection_open_private(address.c_str(), &error.error);
    if (!m_connection)
        throw BusUnavailable(error.Message());
    dbus_connection_set_exit_on_disconnect(m_connection, false);
    if (!dbus_bus_register(m_connection, &error.error)) {
        dbus_connection_close(m_connection);
        dbus_connection_unref(m_connection);
        m_connection = nullptr;
        throw BusUnavailable(error.Message());
    }
}

BusConnection::~BusConnection()
{
    if (!m_connection)
        return;
    dbus_connection_close(m_connection);
    dbus_connection_unref(m_connection);
}

bool BusConnection::NameHasOwner(const std::string& name)
{
    Error error;
    const bool owned = dbus_bus_name_has_owner(m_connection, name.c_str(), &error.error);
    if (error.IsSet())
        throw BusUnavailable(error.Message());
    return owned;
}

BusReply BusConnection::Call(
    const ServiceName& service, const char* method, const std::vector<std::string>& arguments, int timeoutMs)
{
    const Message call(
        dbus_message_new_method_call(service.name.c_str(), service.path.c_str(), service.interface.c_str(), method));
    if (!call)
        throw BusUnavailable("out of memory");
    DBusMessageIter iter;
    dbus_message_iter_init_append(call.get(), &iter);
    for (const std::string& argument : arguments) {
        const char* text = argument.c_str();
        // The bus refuses text that is not UTF-8; the reply then says so.
        if (!dbus_validate_utf8(text, nullptr))
            return { {}, DBUS_ERROR_INVALID_ARGS, "the name is not valid UTF-8" };
        dbus_message_iter_append_basic(&iter, DBUS_TYPE_STRING, &text);
    }
    Error error;
    const Message reply(dbus_connection_send_with_reply_and_block(m_connection, call.get(), timeoutMs, &error.error));
    if (!reply)
        return { {}, error.error.name ? error.error.name : DBUS_ERROR_FAILED, error.Message() };
    return { ValuesOf(reply.get()), {}, {} };
}
