// SPDX-License-Identifier: GPL-3.0-or-later
#include "WsdScan.h"

#include "WsdSockets.h"
#include "platform/net/InterfaceAddresses.h"

#include <QHash>
#include <QSet>
#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <netinet/in.h>
#include <optional>
#include <poll.h>
#include <sys/socket.h>

namespace {
using namespace wsdscan;
using Clock = Deadline::Clock;

// Datagrams read at one wake, so that a flood cannot keep the loop from its deadlines.
constexpr int ReadsPerWake = 4096;
// Message identifiers remembered against repeats.
constexpr qsizetype MaxSeenMessages = 16384;
// poll wakes for sockets alone. This limit makes the loop look at its clock about every 10 ms, so
// that Probes, repeated Resolves and the end of the quiet time are not held up.
constexpr std::chrono::milliseconds MaxPollWait{10};

// One endpoint found by a Probe. It starts as Queued when its match gave a usable transport
// address, else as Resolving until an answer gives one; startFetches moves it to Fetching, and a
// computer read from its metadata makes it Done. A Get that ends without a computer leaves it
// Fetching, which holds nothing up: finished() looks at the open fetches instead.
struct Device {
    enum class State { Resolving, Queued, Fetching, Done, Failed };
    QString endpoint;
    QByteArray endpointBytes; // as the bytes of a match would hold it; empty if it needs escapes
    State state = State::Resolving;
    QString resolveId;
    Clock::time_point resolveSent;
    int resolvesSent = 0;
    wsd::Target target;
    std::optional<wsd::Computer> computer;
};

// Names its device by index, since devices_ may move its elements when it grows.
struct Fetch {
    std::size_t device = 0;
    MetadataGet get;
};

// One scan from start to end, run in a single thread around one poll loop. Answers to the Probes
// create devices, answers to Resolves complete those without a transport address, and a Get to
// each names its computer. Devices are only ever appended, which keeps valid the indexes that
// resolves_ and fetches_ hold into them.
class Scan {
public:
    // The members are initialised in the order of their declaration, and each Probe is built from
    // the identifier declared before it: moving a Probe ahead of its identifier would build it
    // from an unset string.
    Scan(Deadline deadline, const WsdScanSettings &settings)
        : deadline_(deadline), settings_(settings), start_(Clock::now()),
          probeId_(wsd::newMessageId()), probe_(wsd::probeMessage(probeId_)),
          deviceProbeId_(wsd::newMessageId()),
          deviceProbe_(wsd::probeMessage(deviceProbeId_, true)),
          broadcasts_(interfaceAddresses().broadcast)
    {
        if (settings_.interfaces.empty())
            settings_.interfaces = multicastInterfaces();
    }

    std::vector<WsdComputer> run()
    {
        socket_ = discoverySocket();
        if (socket_.get() < 0 || settings_.interfaces.empty())
            return {};
        // Counts the start as the last news, so that a network where nobody answers ends by the
        // quiet time as well.
        lastNew_ = start_;
        while (!deadline_.passed() && !finished()) {
            sendDue();
            startFetches();
            // Entry 0 is the discovery socket and entry i + 1 belongs to fetches_[i].
            // serveConnections relies on that, so fetches_ must not change between here and there;
            // readDatagrams adds devices but no fetches.
            std::vector<pollfd> fds{{socket_.get(), POLLIN, 0}};
            for (const Fetch &fetch : fetches_)
                fds.push_back(fetch.get.pollFor());
            const auto wait = std::min(MaxPollWait, deadline_.left());
            if (::poll(fds.data(), fds.size(), int(wait.count())) < 0 && errno != EINTR)
                break;
            if (fds[0].revents)
                readDatagrams();
            serveConnections(fds);
        }
        std::vector<WsdComputer> found;
        // Runs after a passed deadline or a failed poll too: what was named until then is
        // returned, in the order in which the devices were found.
        for (Device &device : devices_)
            if (device.computer)
                found.push_back({std::move(*device.computer), device.target.address,
                                 std::move(device.endpoint)});
        return found;
    }

private:
    bool finished()
    {
        const auto now = Clock::now();
        // Both have to be over: the minimum time since the start, and the quiet time since the
        // last new device, which each new device extends.
        if (now < start_ + ListenAtLeast || now < lastNew_ + QuietTime)
            return false;
        for (Device &device : devices_) {
            if (device.state == Device::State::Resolving && device.resolveSent + ResolveWait <= now)
                device.state = Device::State::Failed;
            if (device.state == Device::State::Resolving || device.state == Device::State::Queued)
                return false;
        }
        return fetches_.empty();
    }

    void sendTo(const QByteArray &message)
    {
        const sockaddr_in to =
            socketAddress(settings_.destination.address, settings_.destination.port);
        // Sends one copy out of each interface, as a multicast datagram leaves by a single one.
        // Results are not looked at, so an interface that cannot send does not keep the others
        // from it.
        for (const std::uint32_t interface : settings_.interfaces) {
            in_addr from{};
            from.s_addr = htonl(interface);
            ::setsockopt(socket_.get(), IPPROTO_IP, IP_MULTICAST_IF, &from, sizeof from);
            ::sendto(socket_.get(), message.constData(), std::size_t(message.size()), 0,
                     reinterpret_cast<const sockaddr *>(&to), sizeof to);
        }
    }

    void sendDue()
    {
        const auto now = Clock::now();
        // A loop and not a single test: if a turn came late and two times have passed, both rounds
        // are sent now. The times have to be in ascending order, as the first one still to come
        // ends the loop.
        while (probesSent_ < std::size(ProbeTimes) && start_ + ProbeTimes[probesSent_] <= now) {
            sendTo(probe_);
            sendTo(deviceProbe_);
            ++probesSent_;
        }
        // Resolves go out a few at a time: a responder that answers every Resolve with itself
        // multiplies each by the number of such hosts, and a burst of those would overflow the
        // socket's buffer and drown the real answers.
        int inFlight = 0;
        // Each comparison adds 0 or 1: devices that have been asked and have not answered.
        for (const Device &device : devices_)
            inFlight += device.state == Device::State::Resolving && device.resolvesSent > 0;
        for (Device &device : devices_) {
            if (device.state != Device::State::Resolving || device.resolvesSent >= 2)
                continue;
            if (device.resolvesSent == 0) {
                // Goes on to the next device and does not stop, because one further on may be due
                // for its repeat, which the limit does not hold back.
                if (inFlight >= MaxResolvesInFlight)
                    continue;
                ++inFlight;
                // Set at the first Resolve only, so the repeat is timed from that one. Both carry
                // the same identifier, and an answer to either finds the device.
                device.resolveSent = now;
            } else if (device.resolveSent + ResolveRepeat > now) {
                continue;
            }
            sendTo(wsd::resolveMessage(device.resolveId, device.endpoint));
            ++device.resolvesSent;
        }
    }

    void readDatagrams()
    {
        // Room for any datagram, so that MSG_TRUNC tells the true length of an oversized one.
        QByteArray &buffer = buffer_;
        // Allocated at the first read and kept for the rest of the scan. It need not be filled, as
        // only the bytes received are looked at.
        if (buffer.isEmpty())
            buffer = QByteArray(64 * 1024, Qt::Uninitialized);
        for (int reads = 0; reads < ReadsPerWake && !deadline_.passed(); ++reads) {
            sockaddr_in from{};
            socklen_t fromLength = sizeof from;
            const ssize_t length =
                ::recvfrom(socket_.get(), buffer.data(), std::size_t(buffer.size()), MSG_TRUNC,
                           reinterpret_cast<sockaddr *>(&from), &fromLength);
            if (length < 0) {
                if (errno == EINTR)
                    continue;
                return; // empty, or an error the next datagram may not have
            }
            // The limit is smaller than the buffer, so a datagram that passes lies in the buffer
            // whole, never cut off.
            if (length == 0 || length > wsd::MaxDatagramSize || from.sin_family != AF_INET)
                continue;
            const std::uint32_t source = ntohl(from.sin_addr.s_addr);
            const bool loopback = (source >> 24) == 127;
            if (!isPeerSource(source, loopback && settings_.loopbackPeers, broadcasts_))
                continue;
            received(QByteArrayView(buffer.constData(), length), source);
        }
    }

    // Sorts a datagram by the message it answers: one of the two Probes, or the Resolve of a
    // device. Anything else is dropped after the cheap look at its header, before any XML is
    // parsed.
    void received(QByteArrayView datagram, std::uint32_t source)
    {
        const std::optional<wsd::Glance> header = wsd::glance(datagram);
        if (!header)
            return;
        // A device may answer both Probes, in messages with identifiers of their own; known_ then
        // keeps the second answer from adding it again.
        for (const QString &probeId : {probeId_, deviceProbeId_}) {
            if (header->relatesTo != probeId.toLatin1())
                continue;
            // Asked before parsing, so that a repeated answer costs no second parse.
            if (!firstTime(header->messageId))
                return;
            // A device that is no computer costs nothing more than its match.
            for (wsd::Match &match : wsd::parseMatches(datagram, wsd::MatchKind::Probe, probeId))
                if (!match.notComputer)
                    probeMatched(std::move(match), source);
            return;
        }
        const auto resolving = resolves_.constFind(header->relatesTo);
        if (resolving == resolves_.cend())
            return;
        // The reference stays good because nothing below adds a device. In the test that follows,
        // firstTime comes last since it records the identifier: a message refused for another
        // reason is not remembered.
        Device &device = devices_[*resolving];
        // A responder that answers every Resolve with itself sends here what names another
        // device: thrown away before it is parsed, when the endpoint is plain text.
        if (device.state != Device::State::Resolving ||
            (!device.endpointBytes.isEmpty() && !datagram.contains(device.endpointBytes)) ||
            !firstTime(header->messageId))
            return;
        for (const wsd::Match &match :
             wsd::parseMatches(datagram, wsd::MatchKind::Resolve, device.resolveId)) {
            if (match.endpoint != device.endpoint)
                continue;
            // An answer without a usable address leaves the device Resolving, so that another
            // answer can still complete it.
            if (const std::optional<wsd::Target> target = wsd::chooseTarget(match.xaddrs, source)) {
                device.target = *target;
                device.state = Device::State::Queued;
            }
            break;
        }
    }

    // Whether a message is seen for the first time; each is sent several times.
    bool firstTime(const QByteArray &messageId)
    {
        if (seen_.contains(messageId))
            return false;
        // Once the set is full, new identifiers are no longer stored and their repeats pass as
        // new. They then cost a parse, but add no device twice, as known_ and the device's state
        // are checked as well.
        if (seen_.size() < MaxSeenMessages)
            seen_.insert(messageId);
        return true;
    }

    void probeMatched(wsd::Match match, std::uint32_t source)
    {
        // The first match for an endpoint decides; later ones change neither its address nor the
        // quiet time.
        if (known_.contains(match.endpoint) || devices_.size() >= std::size_t(MaxDevices))
            return;
        Device device;
        device.endpoint = std::move(match.endpoint);
        // A sender may write these characters as escapes, and a search for the plain bytes would
        // then miss the right answer. Left empty, endpointBytes turns that search off in
        // received(), and the parsed endpoint decides.
        if (std::none_of(device.endpoint.begin(), device.endpoint.end(),
                         [](QChar c) { return QStringView(u"&<>\"'").contains(c); }))
            device.endpointBytes = device.endpoint.toUtf8();
        if (const std::optional<wsd::Target> target = wsd::chooseTarget(match.xaddrs, source)) {
            device.target = *target;
            device.state = Device::State::Queued;
        } else {
            device.resolveId = wsd::newMessageId();
            // The size now is the index that push_back below gives this device, so nothing may be
            // appended in between.
            resolves_.insert(device.resolveId.toLatin1(), devices_.size());
        }
        // Has to come before the device is moved away.
        known_.insert(device.endpoint);
        devices_.push_back(std::move(device));
        lastNew_ = Clock::now();
    }

    void startFetches()
    {
        // Devices beyond the limit stay Queued and get their turn when a connection has closed;
        // finished() waits for them.
        for (std::size_t i = 0; i < devices_.size() && fetches_.size() < MaxConnections; ++i) {
            Device &device = devices_[i];
            if (device.state != Device::State::Queued)
                continue;
            device.state = Device::State::Failed; // unless the connection takes it on
            // Each Get has its own time limit, cut short by the deadline of the scan.
            std::optional<MetadataGet> get = MetadataGet::start(
                device.target,
                wsd::httpRequest(device.target,
                                 wsd::getMessage(wsd::newMessageId(), device.endpoint)),
                std::min(Clock::now() + GetWait, deadline_.at()));
            if (!get)
                continue;
            device.state = Device::State::Fetching;
            fetches_.push_back({i, std::move(*get)});
        }
    }

    // Moves each Get on by what poll said of it, and takes the computer a finished one names.
    void serveConnections(const std::vector<pollfd> &fds)
    {
        const auto now = Clock::now();
        // The fetches that go on are gathered here and replace the list only after the loop, so
        // that index i keeps fitting the entries of fds.
        std::vector<Fetch> open;
        for (std::size_t i = 0; i < fetches_.size(); ++i) {
            Fetch &fetch = fetches_[i];
            if (!fetch.get.serve(fds[i + 1].revents)) {
                // A Get that is not finished goes on only while its time lasts; after that it is
                // left out of the new list and so given up.
                if (fetch.get.giveUp() > now)
                    open.push_back(std::move(fetch));
                continue;
            }
            // A Get that finished without a body names nothing; its device is left out of the
            // result, as is one whose metadata holds no computer.
            if (const std::optional<QByteArray> &body = fetch.get.body()) {
                Device &device = devices_[fetch.device];
                device.computer = wsd::parseMetadata(*body);
                if (device.computer)
                    device.state = Device::State::Done;
            }
        }
        fetches_ = std::move(open);
    }

    const Deadline deadline_;
    // A copy and not const, since the constructor fills in the interfaces when the caller names
    // none.
    WsdScanSettings settings_;
    const Clock::time_point start_;
    const QString probeId_;
    const QByteArray probe_;
    // The Probe for every device, which some computers' responders alone answer.
    const QString deviceProbeId_;
    const QByteArray deviceProbe_;
    const std::vector<std::uint32_t> broadcasts_;
    Fd socket_;
    std::size_t probesSent_ = 0;
    Clock::time_point lastNew_;
    std::vector<Device> devices_;
    QSet<QString> known_;
    // From the identifier of a Resolve, as the bytes an answer carries, to the index of its device
    // in devices_.
    QHash<QByteArray, std::size_t> resolves_;
    QSet<QByteArray> seen_;
    std::vector<Fetch> fetches_;
    QByteArray buffer_;
};
} // namespace

// Blocks until the scan is over. Each call has a Scan of its own, with its own socket, buffer and
// identifiers; without a socket or an interface the result is empty.
std::vector<WsdComputer> scanForComputers(Deadline deadline, const WsdScanSettings &settings)
{
    return Scan(deadline, settings).run();
}
