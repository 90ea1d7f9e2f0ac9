#pragma once

#include <QString>
#include <functional>
#include <optional>

// The system's name-to-address lookup: the first IPv4 address of `name` as dotted text.
std::optional<QString> lookupHostAddress(const QString &name);

using HostLookup = std::function<std::optional<QString>(const QString &name)>;
