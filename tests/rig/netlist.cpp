// SPDX-License-Identifier: GPL-3.0-or-later
// The picker's lists and the host-name lookup as this system sees them, for the system tests:
//   netlist lists          {"domains": [[name, provider], ...], "computers": {name: [...]},
//                           "programs": {name: [those that run the program]},
//                           "hosts": {name: [what a pick puts in the host box, for each]},
//                           "seconds": [domain list, then each computer list]}
//   netlist send NAME      looks NAME up, sends one message to its port 7 and waits for the
//                          echo: {"address": "a.b.c.d" or null, "echoed": bool, "seconds": s}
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
#include <dirent.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
using Clock = std::chrono::steady_clock;

// This helper asks the network (WS-Discovery, NetBIOS, mDNS) and sends, so it runs only inside a
// namespace that a test made with `ip netns add` (each is a file in /run/netns): never on this
// machine's own network, whatever else it may be able to read.
bool inTestNamespace()
{
    struct stat own {};
    if (::stat("/proc/self/ns/net", &own) != 0)
        return false;
    DIR *named = ::opendir("/run/netns");
    if (!named)
        return false;
    bool found = false;
    while (const dirent *entry = ::readdir(named)) {
        struct stat file {};
        const std::string path = std::string("/run/netns/") + entry->d_name;
        if (::stat(path.c_str(), &file) == 0 && file.st_ino == own.st_ino &&
            file.st_dev == own.st_dev)
            found = true;
    }
    ::closedir(named);
    return found;
}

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
    if (!inTestNamespace()) {
        std::fputs("netlist: run it inside a test's network namespace (ip netns exec), "
                   "never on this machine's own network\n",
                   stderr);
        return 2;
    }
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
