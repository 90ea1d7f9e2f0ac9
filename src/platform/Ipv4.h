#pragma once

#include <QString>
#include <cstdint>
#include <optional>

// An IPv4 address and UDP port, the address in host byte order.
struct Ipv4Endpoint {
    std::uint32_t address = 0;
    std::uint16_t port = 0;

    friend bool operator==(const Ipv4Endpoint &, const Ipv4Endpoint &) = default;
};

inline constexpr std::uint32_t AnyIpv4Address = 0;               // 0.0.0.0
inline constexpr std::uint32_t LoopbackIpv4Address = 0x7f000001; // 127.0.0.1
inline constexpr std::uint32_t BroadcastIpv4Address = 0xffffffff;

QString dottedAddress(std::uint32_t address);

// Strict dotted-quad text ("10.0.0.1"); names and shorthand forms are not addresses.
std::optional<std::uint32_t> parseDottedAddress(const QString &text);
