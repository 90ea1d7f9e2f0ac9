// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class AvahiConnection;

// The system's name-to-address lookup: the IPv4 addresses of `name` in the resolver's order
// (host byte order, each once), empty when it has none. A name in ".local" is asked of the
// system and, over `avahi` if given, of the Avahi daemon at once, side by side: the first answer
// with an address that either gives within 3 s of the start is taken. The system alone may first
// ask a unicast name server that is slow to fail, and the daemon alone does not know a ".local"
// name in the hosts file or in a site's DNS.
std::vector<std::uint32_t> lookupHostAddresses(const QString &name,
                                               const std::shared_ptr<AvahiConnection> &avahi);

using HostLookup = std::function<std::vector<std::uint32_t>(const QString &name)>;

// lookupHostAddress over `avahi`, which the lookup keeps for as long as it runs.
HostLookup systemHostLookup(std::shared_ptr<AvahiConnection> avahi);
