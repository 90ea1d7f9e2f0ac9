// SPDX-License-Identifier: GPL-3.0-or-later
// Asks the Wayland compositor for an activation token, as a launcher does for the program it
// starts, and prints it: the system tests hand it to a start of the program. WAYLAND_DISPLAY
// names the compositor. Exit status 1 when the compositor has no xdg-activation.

#include "xdg-activation-v1-client-protocol.h"
// The protocol's tables, after the header's declarations of them, which give them the external
// linkage that the library's calls need (a const object defined alone in C++ would have none).
#include "xdg-activation-v1-protocol.c"

#include <cstdio>
#include <cstring>
#include <string>
#include <wayland-client.h>

namespace {
xdg_activation_v1 *activation = nullptr;
std::string token;
bool done = false;

void global(void *, wl_registry *registry, uint32_t name, const char *interface, uint32_t)
{
    if (std::strcmp(interface, xdg_activation_v1_interface.name) == 0)
        activation = static_cast<xdg_activation_v1 *>(
            wl_registry_bind(registry, name, &xdg_activation_v1_interface, 1));
}

void globalRemoved(void *, wl_registry *, uint32_t) {}

void tokenDone(void *, xdg_activation_token_v1 *, const char *given)
{
    token = given;
    done = true;
}
} // namespace

int main()
{
    wl_display *display = wl_display_connect(nullptr);
    if (!display) {
        std::fprintf(stderr, "no Wayland display\n");
        return 1;
    }
    const wl_registry_listener registryListener{global, globalRemoved};
    wl_registry *registry = wl_display_get_registry(display);
    wl_registry_add_listener(registry, &registryListener, nullptr);
    wl_display_roundtrip(display);
    if (!activation) {
        std::fprintf(stderr, "the compositor has no xdg_activation_v1\n");
        return 1;
    }
    const xdg_activation_token_v1_listener tokenListener{tokenDone};
    xdg_activation_token_v1 *request = xdg_activation_v1_get_activation_token(activation);
    xdg_activation_token_v1_add_listener(request, &tokenListener, nullptr);
    xdg_activation_token_v1_set_app_id(request, "io.github.quillbeacon.Quillbeacon");
    xdg_activation_token_v1_commit(request);
    while (!done && wl_display_dispatch(display) >= 0) {
    }
    if (!done)
        return 1;
    std::printf("%s\n", token.c_str());
    wl_display_disconnect(display);
    return 0;
}
