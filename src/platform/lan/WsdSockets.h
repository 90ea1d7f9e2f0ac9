// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sockets a WS-Discovery scan works on: a descriptor closed with its owner, the multicast
// socket and the interfaces it asks on, and the Get of one device's metadata on a TCP connection
// of its own. What to ask, and what the answers mean, stays with the scan (WsdScan.cpp), the
// only user of this file.

#include "WsdHttp.h"
#include "platform/Deadline.h"

#include <QByteArray>
#include <cstdint>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <utility>
#include <vector>

namespace wsdscan {

// A socket's descriptor, closed with it.
class Fd {
public:
    explicit Fd(int fd = -1) : fd_(fd) {}
    Fd(Fd &&other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Fd &operator=(Fd &&other) noexcept
    {
        std::swap(fd_, other.fd_);
        return *this;
    }
    ~Fd();
    int get() const { return fd_; }

private:
    int fd_;
};

sockaddr_in socketAddress(std::uint32_t address, std::uint16_t port);

// The addresses of every IPv4 interface that is up, takes multicast and is not loopback.
std::vector<std::uint32_t> multicastInterfaces();

// A non-blocking UDP socket on an ephemeral port for the questions and their answers, whose
// multicast stays on the segment; invalid when none can be had.
Fd discoverySocket();

// One Get: the request sent, then the response read until it is whole, fails, or passes
// wsd::MaxHttpResponseSize.
class MetadataGet {
public:
    // Begins connecting to `target`; nothing when no connection can be begun. Given up at `giveUp`.
    static std::optional<MetadataGet> start(const wsd::Target &target, QByteArray request,
                                            Deadline::Clock::time_point giveUp);

    // What poll() is to wait for on it.
    pollfd pollFor() const;
    // Moves the exchange on by what poll said of it; true when it is over, and then the
    // response's body is there if the response came whole with status 200.
    bool serve(short events);
    std::optional<QByteArray> body() const
    {
        return whole_ ? std::optional<QByteArray>(body_) : std::nullopt;
    }
    Deadline::Clock::time_point giveUp() const { return giveUp_; }

private:
    MetadataGet(Fd fd, QByteArray request, Deadline::Clock::time_point giveUp)
        : fd_(std::move(fd)), out_(std::move(request)), giveUp_(giveUp)
    {}

    Fd fd_;
    QByteArray out_;
    qsizetype sent_ = 0;
    QByteArray in_;
    Deadline::Clock::time_point giveUp_;
    // Not an optional: gcc's -Wmaybe-uninitialized misreads moving an empty one (with ASan).
    QByteArray body_;
    bool whole_ = false;
};

} // namespace wsdscan
