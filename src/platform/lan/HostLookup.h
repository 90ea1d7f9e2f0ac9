#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AvahiConnection;

// The system's name-to-address lookup: the first IPv4 address of `name` as dotted text. A name
// in ".local" is asked of the system and, over `avahi` if given, of the Avahi daemon at once,
// side by side: the first address that either gives within 3 s of the start is the answer. The
// system alone may first ask a unicast name server that is slow to fail, and the daemon alone
// does not know a ".local" name in the hosts file or in a site's DNS.
std::optional<QString> lookupHostAddress(const QString &name,
                                         const std::shared_ptr<AvahiConnection> &avahi);

using HostLookup = std::function<std::optional<QString>(const QString &name)>;

// lookupHostAddress over `avahi`, which the lookup keeps for as long as it runs.
HostLookup systemHostLookup(std::shared_ptr<AvahiConnection> avahi);
