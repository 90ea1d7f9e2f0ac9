// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "platform/Deadline.h"

#include <QString>
#include <QStringList>
#include <atomic>
#include <memory>
#include <vector>

class AvahiConnection;

// A computer as a provider lists it: its name, whether it announces that it runs this program,
// what a message to it is sent to where its name would not reach it (an address), or "", and
// whether it is this computer itself.
struct NetworkComputer {
    QString name;
    bool runsQuillbeacon = false;
    QString host{};
    bool thisComputer = false;

    friend bool operator==(const NetworkComputer &, const NetworkComputer &) = default;
};
using NetworkComputers = QList<NetworkComputer>;

// Computers of which nothing is known but their names.
NetworkComputers computersNamed(const QStringList &names);
QStringList namesOf(const NetworkComputers &computers);

// One source of the network's names: its domains (or workgroups) and the computers of each.
// Names come in the order the network gives them. A provider returns what it has found by the
// deadline, an empty list when it cannot reach its network, and raises no error; its calls may
// run on a thread of their own and may outlive the caller's wait.
class NetworkProvider {
public:
    virtual ~NetworkProvider() = default;
    virtual QStringList domains(Deadline deadline) = 0;
    virtual NetworkComputers computers(const QString &domain, Deadline deadline) = 0;
    // What the diagnostics call it.
    virtual const char *name() const { return "a provider"; }

    // Calls that their caller stopped waiting for and that have not returned yet, counted by
    // GetDomainList and GetComputerList: while there is one, the provider is stuck in its library
    // and is not asked again.
    std::atomic<int> overdueCalls{0};
};

using NetworkProviders = std::vector<std::shared_ptr<NetworkProvider>>;

// The providers of this system, in the order the picker lists them: DNS-SD over `avahi`, then
// SMB, then WS-Discovery.
NetworkProviders systemNetworkProviders(std::shared_ptr<AvahiConnection> avahi);
