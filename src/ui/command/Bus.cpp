// SPDX-FileCopyrightText: 2026 The Velorin developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "ui/command/Bus.h"

#include "VelorinConfig.h"

#include <dbus/dbus.h>

#include <cstdlib>
#include <string>
#include <string_view>

#include <dlfcn.h>
#include <memory>

#include <sys/stat.h>

namespace {

// libdbus, loaded only by the commands that use the bus: linked in, it and the libraries it
// pulls in cost status, which panels run every second, a millisecond and a half at each start.
struct DBusApi {
    // Each pointer takes its type from the declaration in dbus.h. decltype does not evaluate its
    // operand, so no symbol has to be linked.
    decltype(&::dbus_error_init) error_init = nullptr;
    decltype(&::dbus_error_free) error_free = nullptr;
    decltype(&::dbus_error_is_set) error_is_set = nullptr;
    decltype(&::dbus_message_unref) message_unref = nullptr;
    decltype(&::dbus_message_iter_init) message_iter_init = nullptr;
    decltype(&::dbus_message_iter_get_arg_type) message_iter_get_arg_type = nullptr;
    decltype(&::dbus_message_iter_get_basic) message_iter_get_basic = nullptr;
    decltype(&::dbus_message_iter_next) message_iter_next = nullptr;
    decltype(&::dbus_connection_open_private) connection_open_private = nullptr;
    decltype(&::dbus_connection_set_exit_on_disconnect) connection_set_exit_on_disconnect = nullptr;
    decltype(&::dbus_bus_register) bus_register = nullptr;
    decltype(&::dbus_connection_close) connection_close = nullptr;
    decltype(&::dbus_connection_unref) connection_unref = nullptr;
    decltype(&::dbus_bus_name_has_owner) bus_name_has_owner = nullptr;
    decltype(&::dbus_message_new_method_call) message_new_method_call = nullptr;
    decltype(&::dbus_message_iter_init_append) message_iter_init_append = nullptr;
    decltype(&::dbus_validate_utf8) validate_utf8 = nullptr;
    decltype(&::dbus_message_iter_append_basic) message_iter_append_basic = nullptr;
    decltype(&::dbus_connection_send_with_reply_and_block) connection_send_with_reply_and_block = nullptr;
};

// Looks up one function and stores it in the pointer, whose type is deduced. The static handle
// exists once per pointer type, but dlopen gives the same library each time.
template <typename Function> void Load(Function& function, const char* name)
{
    static void* const library = dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_LOCAL);
    if (!library)
        throw BusUnavailable(std::string("libdbus-1.so.3 cannot be loaded: ") + dlerror());
    function = reinterpret_cast<Function>(dlsym(library, name));
    // One absent function makes the whole bus unavailable, so no pointer in a finished table is
    // null.
    if (!function)
        throw BusUnavailable(std::string("libdbus-1.so.3 lacks ") + name);
}

const DBusApi& Lib()
{
    // Filled at the first use and kept until the program ends. BusUnavailable thrown by Load
    // passes through here to whoever needed the bus first.
    static const DBusApi api = [] {
        DBusApi api;
        Load(api.error_init, "dbus_error_init");
        Load(api.error_free, "dbus_error_free");
        Load(api.error_is_set, "dbus_error_is_set");
        Load(api.message_unref, "dbus_message_unref");
        Load(api.message_iter_init, "dbus_message_iter_init");
        Load(api.message_iter_get_arg_type, "dbus_message_iter_get_arg_type");
        Load(api.message_iter_get_basic, "dbus_message_iter_get_basic");
        Load(api.message_iter_next, "dbus_message_iter_next");
        Load(api.connection_open_private, "dbus_connection_open_private");
        Load(api.connection_set_exit_on_disconnect, "dbus_connection_set_exit_on_disconnect");
        Load(api.bus_register, "dbus_bus_register");
        Load(api.connection_close, "dbus_connection_close");
        Load(api.connection_unref, "dbus_connection_unref");
        Load(api.bus_name_has_owner, "dbus_bus_name_has_owner");
        Load(api.message_new_method_call, "dbus_message_new_method_call");
        Load(api.message_iter_init_append, "dbus_message_iter_init_append");
        Load(api.validate_utf8, "dbus_validate_utf8");
        Load(api.message_iter_append_basic, "dbus_message_iter_append_basic");
        Load(api.connection_send_with_reply_and_block, "dbus_connection_send_with_reply_and_block");
        return api;
    }();
    return api;
}

// A DBusError freed when it goes.
struct Error {
    // The struct owns the strings libdbus puts in here; a copy would free them twice, hence no
    // copying. It must be initialised before libdbus may write to it.
    DBusError error;
    Error() { Lib().error_init(&error); }
    ~Error() { Lib().error_free(&error); }
    Error(const Error&) = delete;
    Error& operator=(const Error&) = delete;
    bool IsSet() const { return Lib().error_is_set(&error); }
    std::string Message() const { return error.message ? error.message : "unknown error"; }
};

// unique_ptr does not call this for a null message, so a call without a reply needs no extra
// check.
struct MessageRelease {
    void operator()(DBusMessage* message) const { Lib().message_unref(message); }
};
using Message = std::unique_ptr<DBusMessage, MessageRelease>;

std::vector<BusValue> ValuesOf(DBusMessage* message)
{
    std::vector<BusValue> values;
    DBusMessageIter iter;
    // False for a message without arguments, which gives an empty list.
    if (!Lib().message_iter_init(message, &iter))
        return values;
    do {
        switch (Lib().message_iter_get_arg_type(&iter)) {
        case DBUS_TYPE_BOOLEAN: {
            // libdbus writes a dbus_bool_t, which is wider than a C++ bool, so the value is read
            // into its own type and converted afterwards.
            dbus_bool_t flag = false;
            Lib().message_iter_get_basic(&iter, &flag);
            values.emplace_back(bool(flag));
            break;
        }
        case DBUS_TYPE_STRING: {
            // The text belongs to the message; it is copied into a string because the message is
            // released after the call.
            const char* text = nullptr;
            Lib().message_iter_get_basic(&iter, &text);
            values.emplace_back(std::string(text ? text : ""));
            break;
        }
        case DBUS_TYPE_INT64: {
            dbus_int64_t number = 0;
            Lib().message_iter_get_basic(&iter, &number);
            values.emplace_back(std::int64_t(number));
            break;
        }
        default:
            // A value of another type still takes its place as an empty string, so the later ones
            // keep their index: a number of an unhandled type followed by a text leaves the text
            // at index 1.
            values.emplace_back(std::string());
        }
    } while (Lib().message_iter_next(&iter));
    return values;
}

} // namespace

ServiceName VelorinService()
{
    // An object path starts with a slash and holds no dots: an ID "a.b.C" becomes "/a/b/C".
    std::string path = "/" VELORIN_DESKTOP_ID;
    for (char& c : path)
        if (c == '.')
            c = '/';
    return { VELORIN_DESKTOP_ID, path, VELORIN_DESKTOP_ID };
}

std::string BusReply::String(std::size_t index) const
{
    // An index past the end and a value of another type both give an empty string. So does a
    // failed call, which has no values; Failed() tells these apart from an empty answer.
    const std::string* text = index < values.size() ? std::get_if<std::string>(&values[index]) : nullptr;
    return text ? *text : std::string();
}

bool BusReply::Flag(std::size_t index) const
{
    // False as well when the value is absent or not a boolean.
    const bool* flag = index < values.size() ? std::get_if<bool>(&values[index]) : nullptr;
    return flag && *flag;
}

std::optional<std::string> SessionBusAddress()
{
    const char* address = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    // A variable that is set decides alone: an autolaunch address gives nothing, and the runtime
    // folder is not tried after it.
    if (address && *address)
        return std::string_view(address).starts_with("autolaunch:") ? std::nullopt
                                                                    : std::optional<std::string>(address);
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (!runtime || !*runtime)
        return std::nullopt;
    const std::string socket = std::string(runtime) + "/bus";
    struct stat info { };
    // An address is given only for an existing socket; a plain file or folder of that name does
    // not count. With /run/user/1000 as runtime folder the result is
    // "unix:path=/run/user/1000/bus".
    if (::stat(socket.c_str(), &info) != 0 || !S_ISSOCK(info.st_mode))
        return std::nullopt;
    return "unix:path=" + socket;
}

BusConnection::BusConnection(const std::string& address)
{
    // Creating this is the first use of the library here, so a libdbus that cannot be loaded
    // throws before there is a connection to close.
    Error error;
    m_connection = Lib().connection_open_private(address.c_str(), &error.error);
    if (!m_connection)
        throw BusUnavailable(error.Message());
    // With this on, libdbus would end the process when the bus goes away; turned off, a lost
    // connection comes back as the error of a call.
    Lib().connection_set_exit_on_disconnect(m_connection, false);
    // The bus accepts other calls only from a registered connection.
    if (!Lib().bus_register(m_connection, &error.error)) {
        // The destructor does not run for a constructor that throws, so the connection is given
        // back here. A private connection has to be closed before its last reference goes.
        Lib().connection_close(m_connection);
        Lib().connection_unref(m_connection);
        m_connection = nullptr;
        throw BusUnavailable(error.Message());
    }
}

BusConnection::~BusConnection()
{
    if (!m_connection)
        return;
    Lib().connection_close(m_connection);
    Lib().connection_unref(m_connection);
}

bool BusConnection::NameHasOwner(const std::string& name)
{
    Error error;
    // False stands both for a name without owner and for a failed question, so the error decides
    // which it was.
    const bool owned = Lib().bus_name_has_owner(m_connection, name.c_str(), &error.error);
    if (error.IsSet())
        throw BusUnavailable(error.Message());
    return owned;
}

// Refused arguments, a timeout and an error sent by the service come back as a failed reply;
// running out of memory for the call message is thrown.
BusReply BusConnection::Call(
    const ServiceName& service, const char* method, const std::vector<std::string>& arguments, int timeoutMs)
{
    const Message call(
        Lib().message_new_method_call(service.name.c_str(), service.path.c_str(), service.interface.c_str(), method));
    if (!call)
        throw BusUnavailable("out of memory");
    DBusMessageIter iter;
    Lib().message_iter_init_append(call.get(), &iter);
    for (const std::string& argument : arguments) {
        const char* text = argument.c_str();
        // The bus refuses text that is not UTF-8; the reply then says so.
        if (!Lib().validate_utf8(text, nullptr))
            return { {}, DBUS_ERROR_INVALID_ARGS, "the name is not valid UTF-8" };
        // libdbus wants the address of the char pointer, not the pointer itself, and copies the
        // text into the message.
        Lib().message_iter_append_basic(&iter, DBUS_TYPE_STRING, &text);
    }
    Error error;
    // Blocks the calling thread. An error answer of the service also gives a null reply, with its
    // name and message in error.
    const Message reply(Lib().connection_send_with_reply_and_block(m_connection, call.get(), timeoutMs, &error.error));
    // The name must not stay empty, because Failed() goes by it alone; a general error name fills
    // the gap.
    if (!reply)
        return { {}, error.error.name ? error.error.name : DBUS_ERROR_FAILED, error.Message() };
    return { ValuesOf(reply.get()), {}, {} };
}
