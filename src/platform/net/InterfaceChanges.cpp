// SPDX-License-Identifier: GPL-3.0-or-later
#include "InterfaceChanges.h"

#include <array>
#include <linux/netlink.h>
#include <linux/rtnetlink.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

// A socket on which the kernel reports each change of a link, of an IPv4 address or of an IPv4
// route; -1 if none. The routes count because the kernel adds an address's broadcast route only
// after it has told of the address.
int openRouteNotifications()
{
    const int fd = ::socket(AF_NETLINK, SOCK_RAW | SOCK_CLOEXEC | SOCK_NONBLOCK, NETLINK_ROUTE);
    if (fd < 0)
        return -1;
    sockaddr_nl groups{};
    groups.nl_family = AF_NETLINK;
    groups.nl_groups = RTMGRP_LINK | RTMGRP_IPV4_IFADDR | RTMGRP_IPV4_ROUTE;
    if (::bind(fd, reinterpret_cast<const sockaddr *>(&groups), sizeof groups) != 0) {
        ::close(fd);
        return -1;
    }
    return fd;
}

} // namespace

InterfaceChanges::InterfaceChanges(QObject *parent) : QObject(parent), fd_(openRouteNotifications())
{
    if (fd_ < 0)
        return;
    notifier_ = std::make_unique<QSocketNotifier>(fd_, QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this,
            &InterfaceChanges::readNotifications);
}

InterfaceChanges::~InterfaceChanges()
{
    notifier_.reset();
    if (fd_ >= 0)
        ::close(fd_);
}

void InterfaceChanges::readNotifications()
{
    std::array<char, 8192> discarded; // what changed is read afresh from the interfaces
    while (::recv(fd_, discarded.data(), discarded.size(), 0) > 0) {
    }
    emit changed();
}
