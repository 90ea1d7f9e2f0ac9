// SPDX-License-Identifier: GPL-3.0-or-later
#include "RunningCopies.h"

#include "AvahiNetwork.h"
#include "ServiceAnnouncer.h"

#include <future>
#include <optional>
#include <system_error>
#include <thread>

RunningCopies::RunningCopies(std::shared_ptr<AvahiConnection> connection)
    : connection_(std::move(connection))
{}

QStringList RunningCopies::domains(Deadline)
{
    return {};
}

NetworkComputers RunningCopies::computers(const QString &, Deadline deadline)
{
    const QStringList type{QString::fromLatin1(ServiceAnnouncer::ServiceType)};
    // Each domain on a thread of its own, so that a slow one does not keep the others from being
    // asked; one that is not answered by the deadline gives nothing.
    std::vector<std::optional<std::future<std::vector<AnnouncingComputer>>>> asked;
    for (const QString &domain : connection_->domains(deadline)) {
        std::packaged_task<std::vector<AnnouncingComputer>()> task(
            [connection = connection_, domain, type, deadline] {
                return connection->computers(domain, type, deadline, &AvahiNetwork::hostNamedBy);
            });
        auto result = task.get_future();
        try {
            std::thread(std::move(task)).detach();
            asked.emplace_back(std::move(result));
        } catch (const std::system_error &) {
            asked.emplace_back(); // no thread to be had
        }
    }
    NetworkComputers found;
    for (auto &answer : asked) {
        if (!answer || answer->wait_until(deadline.at()) != std::future_status::ready)
            continue;
        for (const AnnouncingComputer &computer : answer->get()) {
            const auto known = std::find_if(found.begin(), found.end(), [&](const auto &listed) {
                return listed.name.compare(computer.hostName, Qt::CaseInsensitive) == 0;
            });
            if (known != found.end())
                known->thisComputer = known->thisComputer || computer.thisComputer;
            else
                found.push_back({computer.hostName, true, {}, computer.thisComputer});
        }
    }
    return found;
}
