// SPDX-License-Identifier: GPL-3.0-or-later
#include "WaylandActivation.h"

#include "WindowSystem.h"
#include "platform/Deadline.h"
#include "xdg-activation-v1-client-protocol.h"
// The protocol's tables, after the header's declarations of them, which give them the external
// linkage that the library's calls need (a const object defined alone in C++ would have none).
#include "xdg-activation-v1-protocol.c"

#include <QGuiApplication>
#include <QWindow>
#include <algorithm>
#include <cstring>
#include <poll.h>
#include <qpa/qplatformnativeinterface.h>
#include <wayland-client.h>

namespace {
// What the compositor may take to list its globals; one that takes longer holds up nothing.
constexpr std::chrono::milliseconds CompositorBound{500};

struct Globals {
    xdg_activation_v1 *activation = nullptr;
    bool listed = false;
};

void global(void *data, wl_registry *registry, std::uint32_t name, const char *interface,
            std::uint32_t)
{
    auto &globals = *static_cast<Globals *>(data);
    if (!globals.activation && std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        globals.activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void globalRemoved(void *, wl_registry *, std::uint32_t) {}

void listed(void *data, wl_callback *, std::uint32_t)
{
    static_cast<Globals *>(data)->listed = true;
}

const wl_registry_listener RegistryListener{global, globalRemoved};
const wl_callback_listener ListedListener{listed};

// Dispatches the events of `queue` until `done`, or false at the deadline. Qt's own thread
// reads the same connection meanwhile: libwayland hands each queue its events, whoever reads.
template <typename Done>
bool dispatchUntil(wl_display *display, wl_event_queue *queue, Done done, Deadline deadline)
{
    while (!done()) {
        if (wl_display_dispatch_queue_pending(display, queue) < 0)
            return false;
        if (done())
            return true;
        if (deadline.passed())
            return false;
        if (wl_display_prepare_read_queue(display, queue) != 0)
            continue; // events already waiting in the queue
        wl_display_flush(display);
        pollfd readable{wl_display_get_fd(display), POLLIN, 0};
        // Short waits: another thread may read what was meant for this queue.
        const int wait = int(std::min<long long>(deadline.left().count(), 10));
        if (::poll(&readable, 1, wait) > 0) {
            if (wl_display_read_events(display) < 0)
                return false;
        } else {
            wl_display_cancel_read(display);
        }
    }
    return true;
}
} // namespace

QByteArray takeStartActivationToken()
{
    QByteArray token = qgetenv("XDG_ACTIVATION_TOKEN");
    qunsetenv("XDG_ACTIVATION_TOKEN");
    return token;
}

bool activateWithToken(QWindow &window, const QByteArray &token)
{
    if (token.isEmpty() || !isWayland())
        return false;
    QPlatformNativeInterface *native = QGuiApplication::platformNativeInterface();
    if (!native)
        return false;
    auto *display = static_cast<wl_display *>(native->nativeResourceForIntegration("wl_display"));
    auto *surface = static_cast<wl_surface *>(native->nativeResourceForWindow("surface", &window));
    if (!display || !surface)
        return false;

    // The protocol's global, bound on a queue of this call's own, so that Qt's dispatching never
    // runs these listeners.
    wl_event_queue *queue = wl_display_create_queue(display);
    auto *ours = static_cast<wl_display *>(wl_proxy_create_wrapper(display));
    wl_proxy_set_queue(reinterpret_cast<wl_proxy *>(ours), queue);
    Globals globals;
    wl_registry *registry = wl_display_get_registry(ours);
    wl_registry_add_listener(registry, &RegistryListener, &globals);
    wl_callback *sync = wl_display_sync(ours);
    wl_callback_add_listener(sync, &ListedListener, &globals);
    wl_proxy_wrapper_destroy(ours);

    const bool answered = dispatchUntil(
        display, queue, [&] { return globals.listed; }, Deadline::in(CompositorBound));
    const bool asked = answered && globals.activation;
    if (asked)
        xdg_activation_v1_activate(globals.activation, token.constData(), surface);
    if (globals.activation)
        xdg_activation_v1_destroy(globals.activation);
    wl_callback_destroy(sync);
    wl_registry_destroy(registry);
    wl_display_flush(display);
    wl_event_queue_destroy(queue);
    return asked;
}
