// SPDX-License-Identifier: GPL-3.0-or-later
#include "NetworkProvider.h"

#include "AvahiNetwork.h"
#include "SmbNetwork.h"
#include "WsdNetwork.h"

// Converts between names and computer entries, one for one and in order, so indexes match on both
// sides, and builds the list of providers.
NetworkComputers computersNamed(const QStringList &names)
{
    NetworkComputers computers;
    computers.reserve(names.size());
    for (const QString &name : names)
        computers.push_back({name});
    return computers;
}

// Duplicates are kept.
QStringList namesOf(const NetworkComputers &computers)
{
    QStringList names;
    names.reserve(computers.size());
    for (const NetworkComputer &computer : computers)
        names << computer.name;
    return names;
}

NetworkProviders systemNetworkProviders(std::shared_ptr<AvahiConnection> avahi)
{
    // Only the first provider uses the Avahi connection, so it can be moved.
    return {std::make_shared<AvahiNetwork>(std::move(avahi)), std::make_shared<SmbNetwork>(),
            std::make_shared<WsdNetwork>()};
}
