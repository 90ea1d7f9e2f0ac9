// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QString>
#include <cstdint>
#include <optional>
#include <span>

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
// "10.0.0.1:7", as the diagnostics name an endpoint.
QString endpointText(Ipv4Endpoint endpoint);

// Strict dotted-quad text ("10.0.0.1"); names and shorthand forms are not addresses.
std::optional<std::uint32_t> parseDottedAddress(const QString &text);

// What a host text is before any lookup. A dotted address is four decimal numbers from 0 to 255,
// each with as many leading zeros as typed ("192.168.001.010" is 192.168.1.10, never octal).
// The other numeric forms that the C library's inet_aton takes (hexadecimal, octal, fewer than
// four parts, one number) and any other text of digits and dots are refused: a lookup would
// read them as another address, or look them up as a name that cannot exist. An IPv6 literal is
// refused too, since messages travel over IPv4 only.
enum class HostForm { Address, Name, OtherNumericForm, Ipv6Address };
struct HostTextForm {
    HostForm form = HostForm::Name;
    std::uint32_t address = 0; // for HostForm::Address
};
HostTextForm hostTextForm(const QString &text);

// Whether a datagram's source can be a real peer's: no host sends from a broadcast address (the
// limited one or any of `broadcasts`, the interfaces' directed ones), from a multicast address or
// from 0.0.0.0/8, and 127.0.0.0/8 is real only when the datagram came in on the loopback
// interface. Answering any of these would send to many hosts at once, or to this machine's own
// services on behalf of a stranger.
bool isPeerSource(std::uint32_t source, bool arrivedOnLoopback,
                  std::span<const std::uint32_t> broadcasts);
