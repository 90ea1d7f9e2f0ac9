// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "NetworkProvider.h"
#include "WsdScan.h"

#include <chrono>
#include <mutex>

// Windows computers, which announce themselves over WS-Discovery: domains are the workgroups and
// domains their metadata names (and "NotJoined" for those in neither), in the order found;
// computers are their names, each with the address it answered from, since a NetBIOS name
// rarely resolves on Linux.
//
// Each ask for the domains scans the network afresh. The computers of a domain come from the
// newest scan while it runs or for ShareTime after it ended, so that opening a domain of the
// list just shown lists what that scan found; later, a scan of their own.
class WsdNetwork : public NetworkProvider {
public:
    explicit WsdNetwork(WsdScanSettings settings = {});

    QStringList domains(Deadline deadline) override;
    NetworkComputers computers(const QString &domain, Deadline deadline) override;
    const char *name() const override { return "WS-Discovery"; }

    static constexpr std::chrono::seconds ShareTime{10};

private:
    struct Shared;
    std::shared_ptr<Shared> scan(Deadline deadline);

    const WsdScanSettings settings_;
    std::mutex mutex_;
    std::shared_ptr<Shared> latest_; // under mutex_
};
