// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's lists and the host-name lookup as this system sees them, for the system tests:
//   netlist lists          {"domains": [[name, provider], ...], "computers": {name: [...]},
//                           "programs": {name: [those that run the program]},
//                           "hosts": {name: [what a pick puts in the host box, for each]},
//                           "seconds": [domain list, then each computer list]}
//   netlist send NAME      looks NAME up, sends one message to its port 7 and waits for the
//                          echo: {"address": "a.b.c.d" or null, "echoed": bool, "seconds": s}
#include "NamespaceGuard.h"
#include "platform/lan/AvahiConnection.h"
#include "platform/lan/HostLookup.h"
#include "platform/net/Ipv4.h"
#include "windows/GetComputers.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <arpa/inet.h>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

QJsonObject lists(const std::shared_ptr<AvahiConnection> &avahi)
{
    const NetworkProviders providers = systemNetworkProviders(avahi);
    QJsonArray seconds;
    auto start = Clock::now();
    const std::vector<NetworkDomain> domains = GetDomainList(providers);
    seconds.append(secondsSince(start));

    QJsonArray domainList;
    QJsonObject computers;
    QJsonObject programs;
    QJsonObject hosts;
    for (const NetworkDomain &domain : domains) {
        domainList.append(QJsonArray{domain.name, qint64(domain.provider)});
        start = Clock::now();
        const NetworkComputers found = GetComputerList(domain.name, providers.at(domain.provider));
        seconds.append(secondsSince(start));
        computers.insert(domain.name, QJsonArray::fromStringList(namesOf(found)));
        QJsonArray running;
        QJsonArray picked;
        for (const NetworkComputer &computer : found) {
            if (computer.runsQuillbeacon)
                running.append(computer.name);
            picked.append(computer.host.isEmpty() ? computer.name : computer.host);
        }
        programs.insert(domain.name, running);
        hosts.insert(domain.name, picked);
    }
    return {{"domains", domainList},
            {"computers", computers},
            {"programs", programs},
            {"hosts", hosts},
            {"seconds", seconds}};
}

bool echoed(const QString &address)
{
    const int s = ::socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(7);
    to.sin_addr.s_addr = htonl(*parseDottedAddress(address));
    const char message[] = "1picked";
    const auto length = std::strlen(message);
    bool got = false;
    if (::sendto(s, message, length, 0, reinterpret_cast<sockaddr *>(&to), sizeof to) ==
        ssize_t(length)) {
        pollfd readable{s, POLLIN, 0};
        char reply[64];
        got = ::poll(&readable, 1, 5000) == 1 &&
              ::recv(s, reply, sizeof reply, 0) == ssize_t(length) &&
              std::memcmp(reply, message, length) == 0;
    }
    ::close(s);
    return got;
}

QJsonObject send(const QString &name, const std::shared_ptr<AvahiConnection> &avahi)
{
    const auto start = Clock::now();
    const std::vector<std::uint32_t> found = lookupHostAddresses(name, avahi);
    const std::optional<QString> address =
        found.empty() ? std::nullopt : std::optional(dottedAddress(found.front()));
    const double seconds = secondsSince(start);
    return {{"address", address ? QJsonValue(*address) : QJsonValue()},
            {"echoed", address && echoed(*address)},
            {"seconds", seconds}};
}
} // namespace

int main(int argc, char *argv[])
{
    // It asks the network (WS-Discovery, NetBIOS, mDNS) and sends.
    exitUnlessInTestNamespace("netlist");
    QJsonObject result;
    const auto avahi = std::make_shared<AvahiConnection>();
    if (argc == 2 && std::strcmp(argv[1], "lists") == 0)
        result = lists(avahi);
    else if (argc == 3 && std::strcmp(argv[1], "send") == 0)
        result = send(QString::fromUtf8(argv[2]), avahi);
    else {
        std::fputs("usage: netlist lists | netlist send NAME\n", stderr);
        return 2;
    }
    std::fputs(QJsonDocument(result).toJson(QJsonDocument::Compact).constData(), stdout);
    std::fputs("\n", stdout);
    avahi->close();
    return 0;
}
