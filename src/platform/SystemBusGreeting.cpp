/*
 * Tests the system bus by opening a connection and waiting a bounded time for the reply to Hello.
 */
#include "SystemBusGreeting.h"

#include <cstdlib>
#include <dbus/dbus.h>

namespace {
// How long the system bus may take to greet a new connection.
constexpr int BusGreetingBoundMs = 5000;
} // namespace

bool systemBusAnswers()
{
    const char *address = std::getenv("DBUS_SYSTEM_BUS_ADDRESS");
    DBusError error;
    dbus_error_init(&error);
    // Private, so closing it below cuts off no other libdbus user in the process.
    DBusConnection *connection = dbus_connection_open_private(
        address && *address ? address : "unix:path=/var/run/dbus/system_bus_socket", &error);
    bool answers = false;
    if (connection) {
        dbus_connection_set_exit_on_disconnect(connection, false);
        if (DBusMessage *hello = dbus_message_new_method_call(DBUS_SERVICE_DBUS, DBUS_PATH_DBUS,
                                                              DBUS_INTERFACE_DBUS, "Hello")) {
            // An error reply or a timeout gives null here, so both count as no answer.
            if (DBusMessage *reply = dbus_connection_send_with_reply_and_block(
                    connection, hello, BusGreetingBoundMs, &error)) {
                answers = true;
                dbus_message_unref(reply);
            }
            dbus_message_unref(hello);
        }
        // libdbus wants a private connection closed before its last reference goes.
        dbus_connection_close(connection);
        dbus_connection_unref(connection);
    }
    dbus_error_free(&error);
    return answers;
}
