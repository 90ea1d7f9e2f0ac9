/*
 * Publishes the UDP server as a DNS-SD service through the Avahi daemon. The constructor creates a
 * client and starts a poll thread; from then on the daemon's state changes drive everything
 * through two callbacks. A running daemon leads to publishing, a name collision to a new name and
 * another attempt, and a lost connection to a fresh client. The destructor stops the thread before
 * it frees what the thread uses.
 */
#include "ServiceAnnouncer.h"

#include <avahi-client/client.h>
#include <avahi-client/publish.h>
#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>
#include <avahi-common/thread-watch.h>
#include <string>

// Everything below runs on the Avahi poll thread, except construction (before the thread
// starts) and destruction (after it has stopped).
struct ServiceAnnouncer::Avahi {
    AvahiThreadedPoll *poll = nullptr;
    AvahiClient *client = nullptr;
    AvahiEntryGroup *group = nullptr;
    std::uint16_t port = 0;
    std::string name; // empty until a collision forces another name than the host's

    bool connect()
    {
        int error = 0;
        // With NO_FAIL a missing daemon is no error: the client waits for one to appear. Avahi may
        // call clientChanged before this call returns, when `client` is not yet set, so publish
        // takes the client as a parameter.
        client = avahi_client_new(avahi_threaded_poll_get(poll), AVAHI_CLIENT_NO_FAIL,
                                  clientChanged, this, &error);
        return client != nullptr;
    }

    void publish(AvahiClient *c)
    {
        if (!group)
            group = avahi_entry_group_new(c, groupChanged, this);
        // A group that already has entries has been published; adding the service again would
        // collide with itself.
        if (!group || !avahi_entry_group_is_empty(group))
            return;
        // The name is fetched once and kept through resets and reconnects, so a name chosen after
        // a collision stays in use.
        if (name.empty())
            name = avahi_client_get_host_name(c);
        int result = AVAHI_ERR_COLLISION;
        while ((result = avahi_entry_group_add_service(
                    group, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, AvahiPublishFlags(0), name.c_str(),
                    ServiceType, nullptr, nullptr, port, nullptr)) == AVAHI_ERR_COLLISION)
            rename();
        // Added entries are not announced until the group is committed.
        if (result == AVAHI_OK)
            avahi_entry_group_commit(group);
    }

    void rename()
    {
        if (char *next = avahi_alternative_service_name(name.c_str())) {
            // Copied first, because the string from Avahi is ours to free.
            name = next;
            avahi_free(next);
        }
    }

    static void clientChanged(AvahiClient *c, AvahiClientState state, void *context)
    {
        auto &self = *static_cast<Avahi *>(context);
        switch (state) {
        case AVAHI_CLIENT_S_RUNNING:
            self.publish(c);
            break;
        case AVAHI_CLIENT_S_COLLISION:
        case AVAHI_CLIENT_S_REGISTERING:
            // The host name is being (re)established: withdraw until it is.
            if (self.group)
                avahi_entry_group_reset(self.group);
            break;
        case AVAHI_CLIENT_FAILURE:
            if (avahi_client_errno(c) == AVAHI_ERR_DISCONNECTED) {
                // The daemon went away: start over, and wait for it to come back.
                avahi_client_free(c);
                self.client = nullptr;
                // Freeing the client has freed its groups too, so the pointer is only cleared;
                // publish then makes a new group for the new client.
                self.group = nullptr;
                self.connect();
            }
            break;
        case AVAHI_CLIENT_CONNECTING:
            break;
        }
    }

    static void groupChanged(AvahiEntryGroup *g, AvahiEntryGroupState state, void *context)
    {
        auto &self = *static_cast<Avahi *>(context);
        if (state == AVAHI_ENTRY_GROUP_COLLISION) {
            // Another service has this name: try the next one ("name #2").
            self.rename();
            self.publish(avahi_entry_group_get_client(g));
        }
    }
};

ServiceAnnouncer::ServiceAnnouncer(Ipv4Endpoint server)
{
    if (server.address == LoopbackIpv4Address)
        return;
    auto avahi = std::make_unique<Avahi>();
    avahi->port = server.port;
    avahi->poll = avahi_threaded_poll_new();
    if (!avahi->poll)
        return;
    // The client is created before the thread starts, so no lock is needed. After a failure here
    // `avahi_` stays null and the destructor has nothing to do.
    if (!avahi->connect() || avahi_threaded_poll_start(avahi->poll) < 0) {
        if (avahi->client)
            avahi_client_free(avahi->client);
        avahi_threaded_poll_free(avahi->poll);
        return;
    }
    avahi_ = std::move(avahi);
}

ServiceAnnouncer::~ServiceAnnouncer()
{
    if (!avahi_)
        return;
    // Once the thread has stopped, no callback can run while the client is being freed. The poll
    // goes last because the client is attached to it.
    avahi_threaded_poll_stop(avahi_->poll);
    if (avahi_->client)
        avahi_client_free(avahi_->client); // withdraws the service
    avahi_threaded_poll_free(avahi_->poll);
}
