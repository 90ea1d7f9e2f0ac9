// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// This copy's service as the Avahi connection's thread announces it: one entry group, named
// after the host, renamed ("name #2" and so on) while another service has the name. Only
// AvahiConnection.cpp uses it, on the connection's thread.

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

class AvahiAnnouncement {
public:
    // A service type and its port.
    using Service = std::optional<std::pair<std::string, std::uint16_t>>;

    AvahiAnnouncement() = default;
    AvahiAnnouncement(const AvahiAnnouncement &) = delete;
    AvahiAnnouncement &operator=(const AvahiAnnouncement &) = delete;

    // Announces `wanted` in place of what was announced, through `client` when it is connected
    // (else once it is, by publish()); nothing withdraws everything.
    void update(Service wanted, AvahiClient *connected);
    // Announces what is wanted, if it is not yet, under the host's name unless that collided.
    void publish(AvahiClient *client);
    // The host name is being (re)established: withdrawn until it is, then announced under the
    // name it gets, which peers take for the host's.
    void reset();
    // The client is gone, and the group with it.
    void forget() { group_ = nullptr; }

private:
    void rename();
    static void groupChanged(AvahiEntryGroup *group, AvahiEntryGroupState state, void *context);

    Service announced_;
    AvahiEntryGroup *group_ = nullptr;
    std::string name_; // of the announced service; the host's unless it collided
};
