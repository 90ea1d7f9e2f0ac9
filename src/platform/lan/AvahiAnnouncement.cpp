// SPDX-License-Identifier: GPL-3.0-or-later
#include "AvahiAnnouncement.h"

#include "DnsName.h"

#include <avahi-common/alternative.h>
#include <avahi-common/error.h>
#include <avahi-common/malloc.h>

// Keeps one service announced through an Avahi entry group. update() swaps the wanted service,
// publish() fills and commits the group, and groupChanged() renames and publishes again after a
// collision. They share name_, which is empty whenever the name has to be taken afresh from the
// host name.
void AvahiAnnouncement::update(Service wanted, AvahiClient *connected)
{
    if (wanted == announced_)
        return;
    if (group_) {
        avahi_entry_group_free(group_); // withdraws it
        group_ = nullptr;
    }
    // Stored even without a client, so that a later publish() can announce it.
    announced_ = std::move(wanted);
    name_.clear();
    if (connected)
        publish(connected);
}

void AvahiAnnouncement::publish(AvahiClient *client)
{
    if (!announced_)
        return;
    if (!group_)
        group_ = avahi_entry_group_new(client, groupChanged, this);
    // A group that already has entries is left alone, so a repeated publish() adds nothing twice.
    if (!group_ || !avahi_entry_group_is_empty(group_))
        return;
    if (name_.empty()) {
        const char *host = avahi_client_get_host_name(client);
        if (!host)
            return;
        // The service is named as the computer's user reads its name, not in its DNS escapes.
        name_ = unescapedDnsLabel(host).toStdString();
    }
    int result = AVAHI_ERR_COLLISION;
    // Handles a name already taken on this computer: "desk" is followed by "desk #2", then "desk
    // #3", until the result is something other than a collision.
    while ((result = avahi_entry_group_add_service(
                group_, AVAHI_IF_UNSPEC, AVAHI_PROTO_INET, AvahiPublishFlags(0), name_.c_str(),
                announced_->first.c_str(), nullptr, nullptr, announced_->second, nullptr)) ==
           AVAHI_ERR_COLLISION)
        rename();
    if (result == AVAHI_OK)
        avahi_entry_group_commit(group_);
}

void AvahiAnnouncement::reset()
{
    if (group_)
        avahi_entry_group_reset(group_);
    // The next publish() then starts from the client's current host name, not from an earlier
    // "name #2".
    name_.clear();
}

void AvahiAnnouncement::rename()
{
    if (char *next = avahi_alternative_service_name(name_.c_str())) {
        name_ = next;
        avahi_free(next);
    }
}

void AvahiAnnouncement::groupChanged(AvahiEntryGroup *group, AvahiEntryGroupState state,
                                     void *context)
{
    auto &self = *static_cast<AvahiAnnouncement *>(context);
    if (state == AVAHI_ENTRY_GROUP_COLLISION) {
        // Another service has this name: try the next one ("name #2").
        self.rename();
        self.publish(avahi_entry_group_get_client(group));
    }
}
