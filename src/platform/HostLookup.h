#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <optional>

class AvahiConnection;

// The system's name-to-address lookup: the first IPv4 address of `name` as dotted text. Names
// in ".local" that the system cannot resolve are asked of the Avahi daemon over `avahi`, if
// given, for at most 3 s from the start of the lookup.
std::optional<QString> lookupHostAddress(const QString &name, AvahiConnection *avahi);

using HostLookup = std::function<std::optional<QString>(const QString &name)>;

// lookupHostAddress over `avahi`, which the lookup keeps for as long as it runs.
HostLookup systemHostLookup(std::shared_ptr<AvahiConnection> avahi);
