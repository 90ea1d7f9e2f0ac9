#pragma once

#include <QString>
#include <functional>
#include <optional>

// The system's name-to-address lookup: the first IPv4 address of `name` as dotted text. Names
// in ".local" that the system cannot resolve are asked of the Avahi daemon.
std::optional<QString> lookupHostAddress(const QString &name);

using HostLookup = std::function<std::optional<QString>(const QString &name)>;
