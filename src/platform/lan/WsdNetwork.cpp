// SPDX-License-Identifier: GPL-3.0-or-later
#include "WsdNetwork.h"

#include <algorithm>
#include <future>

struct WsdNetwork::Shared {
    std::promise<std::vector<WsdComputer>> promise;
    std::shared_future<std::vector<WsdComputer>> result = promise.get_future().share();
    std::optional<Deadline::Clock::time_point> ended; // under the provider's mutex
};

WsdNetwork::WsdNetwork(WsdScanSettings settings) : settings_(std::move(settings)) {}

std::shared_ptr<WsdNetwork::Shared> WsdNetwork::scan(Deadline deadline)
{
    auto shared = std::make_shared<Shared>();
    {
        const std::lock_guard lock(mutex_);
        latest_ = shared;
    }
    std::vector<WsdComputer> found;
    try {
        found = scanForComputers(deadline, settings_);
    } catch (...) {
        // No memory for what the network sent: nothing found.
    }
    shared->promise.set_value(std::move(found));
    const std::lock_guard lock(mutex_);
    // Set after the result, so that ShareTime counts from the end of the scan, however long it
    // took.
    shared->ended = Deadline::Clock::now();
    return shared;
}

QStringList WsdNetwork::domains(Deadline deadline)
{
    QStringList groups;
    // Held here: a scan asked for meanwhile replaces latest_, which was this one's other owner.
    const std::shared_ptr<Shared> shared = scan(deadline);
    for (const WsdComputer &found : shared->result.get())
        if (!groups.contains(found.computer.group, Qt::CaseInsensitive))
            groups << found.computer.group;
    // The order in which computers happen to answer changes with every question: a list that
    // stays put is read at a glance.
    std::sort(groups.begin(), groups.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return groups;
}

NetworkComputers WsdNetwork::computers(const QString &domain, Deadline deadline)
{
    std::shared_ptr<Shared> shared;
    {
        const std::lock_guard lock(mutex_);
        // A scan that ended at 5 s is shared until just before 15 s; from then on a new one is
        // run.
        if (latest_ && (!latest_->ended || Deadline::Clock::now() < *latest_->ended + ShareTime))
            shared = latest_;
    }
    if (!shared)
        shared = scan(deadline);
    else if (shared->result.wait_until(deadline.at()) != std::future_status::ready)
        return {};
    NetworkComputers computers;
    for (const WsdComputer &found : shared->result.get())
        if (found.computer.group.compare(domain, Qt::CaseInsensitive) == 0)
            computers.push_back({found.computer.name, false, dottedAddress(found.address)});
    return computers;
}
