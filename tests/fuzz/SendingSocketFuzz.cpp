// SPDX-License-Identifier: GPL-3.0-or-later
// The sending socket during waits: any sequence of sends and of datagrams arriving at the sending
// socket, of any size, from the hosts waited for or from anyone else, and time-outs. Datagrams
// are handed to the waiting sends as the socket hands them over; the sends themselves leave
// through a real socket on 127.0.0.1 towards a port held here, and go nowhere else.
//
// Input: a sequence of steps, each picked by its first byte (see `step`).

#include "FuzzCheck.h"
#include "model/Sender.h"

#include <QApplication>
#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace {

constexpr std::uint32_t Loopback(std::uint8_t last)
{
    return 0x7f000000u | last;
}

constexpr std::uint32_t OwnAddress = Loopback(5);
const std::vector<std::uint32_t> OwnAddresses{Loopback(1), Loopback(5)};
constexpr std::uint32_t Broadcast = Loopback(255); // this machine's broadcast address here

struct HostChoice {
    const char *text;
    std::uint32_t address;
};
// Loopback hosts, one by name, one this machine's own address (which only the own listener's log
// could acknowledge: here nothing does, whatever the socket gets), one the broadcast address.
const HostChoice Hosts[] = {{"127.0.0.1", Loopback(1)}, {"127.0.0.2", Loopback(2)},
                            {"127.0.0.3", Loopback(3)}, {"LOCALHOST", Loopback(1)},
                            {"127.0.0.5", Loopback(5)}, {"127.0.0.255", Broadcast},
                            {"127.0.0.2", Loopback(2)}, {"127.0.0.3", Loopback(3)}};
const std::uint32_t Sources[] = {Loopback(1), Loopback(2), Loopback(3), Loopback(4),
                                 Loopback(5), Broadcast,   Loopback(9), Loopback(2)};

// What a waiting send is, as the test sees it.
struct Waiting {
    QString hostText;
    std::uint32_t address;
    QByteArray body;
    QByteArray datagram;
    bool toOwnListener = false; // only the own listener's log may end it, never the socket
};

bool fromTarget(const Waiting &send, std::uint32_t source)
{
    if (send.address == Broadcast)
        return std::find(OwnAddresses.begin(), OwnAddresses.end(), source) == OwnAddresses.end();
    return source == send.address || dottedAddress(source) == send.hostText;
}

// Whether the datagram may end the send, and how.
std::optional<bool> outcomeFor(const Waiting &send, const QByteArray &bytes, bool truncated,
                               std::uint32_t source)
{
    if (send.toOwnListener || !fromTarget(send, source))
        return std::nullopt;
    if (bytes.isEmpty() || truncated)
        return false;
    if (bytes.sliced(1) == send.body)
        return true;
    return std::nullopt;
}

class Input {
public:
    Input(const std::uint8_t *data, std::size_t size) : data_(data), end_(data + size) {}
    bool atEnd() const { return data_ == end_; }
    std::uint8_t byte() { return atEnd() ? 0 : *data_++; }
    QByteArray bytes(std::size_t count)
    {
        count = std::min<std::size_t>(count, std::size_t(end_ - data_));
        QByteArray taken(reinterpret_cast<const char *>(data_), qsizetype(count));
        data_ += count;
        return taken;
    }

private:
    const std::uint8_t *data_;
    const std::uint8_t *end_;
};

struct Ended {
    QString hostText;
    bool acknowledged;
};

class Run {
public:
    Run()
        : sink_(), client_({LoopbackIpv4Address, 0}),
          sender_(client_, sinkPort(), std::chrono::milliseconds(0), noLookup, interfaces)
    {
        FUZZ_CHECK(client_.error().text().isEmpty());
        sender_.setOwnListenerActive(true);
        // Every send leaves at once, so that each step's expectations hold at its end.
        sender_.setBurstPacing(false);
        QObject::connect(&sender_, &Sender::finished,
                         [this](const QString &host, bool acknowledged) {
                             ended_.push_back({host, acknowledged});
                         });
    }

    // One step: the top two bits of its first byte say which kind.
    void step(Input &input)
    {
        const std::uint8_t first = input.byte();
        switch (first >> 6) {
        case 0:
            send(first, input);
            break;
        case 1:
        case 2:
            arrive(first, input);
            break;
        default:
            timeOut();
            break;
        }
        FUZZ_CHECK(sender_.waitingCount() == int(waiting_.size()));
    }

    void timeOut()
    {
        ended_.clear();
        for (int turn = 0; turn < 100 && sender_.waitingCount() > 0; ++turn)
            QCoreApplication::processEvents();
        // Every wait ends, with failure, once.
        FUZZ_CHECK(ended_.size() == waiting_.size());
        for (const Ended &end : ended_) {
            FUZZ_CHECK(!end.acknowledged);
            const auto found = std::find_if(waiting_.begin(), waiting_.end(), [&](const auto &w) {
                return w.hostText == end.hostText;
            });
            FUZZ_CHECK(found != waiting_.end());
            waiting_.erase(found);
        }
    }

private:
    static std::vector<std::uint32_t> noLookup(const QString &) { return {}; }
    static InterfaceAddresses interfaces() { return {OwnAddresses, {Broadcast}}; }
    std::uint16_t sinkPort()
    {
        // Every host sent to holds the port, so that none answers "port unreachable". A port
        // free on 127.0.0.1 may be held on another of these addresses by another test of the
        // machine: then another port.
        const std::uint32_t others[] = {Loopback(2), Loopback(3), Broadcast};
        for (int attempt = 0; attempt < 100; ++attempt) {
            FUZZ_CHECK(sink_.bind({LoopbackIpv4Address, 0}).text().isEmpty());
            const std::uint16_t port = sink_.localEndpoint().port;
            bool held = true;
            for (std::size_t i = 0; i < otherSinks_.size() && held; ++i)
                held = otherSinks_[i].bind({others[i], port}).text().isEmpty();
            if (held)
                return port;
        }
        FUZZ_CHECK(!"a port free on every host");
        return 0;
    }

    // Bit 3: the priority; bits 0-2: the host; the next byte: the body's length.
    void send(std::uint8_t first, Input &input)
    {
        ended_.clear();
        const HostChoice &host = Hosts[first & 7];
        const QByteArray body = input.bytes(input.byte());
        const QByteArray datagram = buildDatagram(first >> 3 & 1, body);
        const QString hostText = QString::fromLatin1(host.text);
        sender_.send(hostText, datagram, OwnAddress);
        FUZZ_CHECK(ended_.empty());
        waiting_.push_back({hostText, host.address, body, datagram, host.address == Loopback(5)});
    }

    // Bits 0-2: the source; bits 3-5: what arrives: nothing, a datagram cut at the buffer's end,
    // a waiting send's own datagram (as it left, or with another priority digit), or bytes from
    // the input.
    void arrive(std::uint8_t first, Input &input)
    {
        ended_.clear();
        const std::uint32_t source = Sources[first & 7];
        QByteArray bytes;
        bool truncated = false;
        switch (first >> 3 & 7) {
        case 0:
            break;
        case 1:
            bytes = QByteArray(qsizetype(MaxDatagramSize), '1');
            truncated = true;
            break;
        case 2:
        case 3:
            if (!waiting_.empty()) {
                bytes = waiting_[input.byte() % waiting_.size()].datagram;
                if (first & 0x08)
                    bytes[0] = char(bytes[0] ^ 1);
            }
            break;
        default:
            bytes = input.bytes(input.byte());
            break;
        }
        emit client_.datagramReceived(bytes, {source, 7}, truncated);

        // It ends at most one send: the newest that it may end.
        FUZZ_CHECK(ended_.size() <= 1);
        auto newest = waiting_.end();
        for (auto it = waiting_.begin(); it != waiting_.end(); ++it) {
            if (outcomeFor(*it, bytes, truncated, source))
                newest = it;
        }
        if (newest == waiting_.end()) {
            FUZZ_CHECK(ended_.empty());
            return;
        }
        FUZZ_CHECK(ended_.size() == 1);
        FUZZ_CHECK(ended_[0].hostText == newest->hostText);
        FUZZ_CHECK(ended_[0].acknowledged == *outcomeFor(*newest, bytes, truncated, source));
        waiting_.erase(newest);
    }

    UdpSocket sink_;                      // where the sends go; nothing reads it
    std::array<UdpSocket, 3> otherSinks_; // the other hosts' ends of the same port
    UdpClient client_;
    Sender sender_;
    std::vector<Waiting> waiting_; // oldest first
    std::vector<Ended> ended_;     // in the current step
};

} // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QApplication application(*argc, *argv); // the hourglass needs it
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    Input input(data, size);
    Run run;
    while (!input.atEnd())
        run.step(input);
    // An odd length leaves the waits to the sender's destruction, as closing the window does.
    if (size % 2 == 0)
        run.timeOut();
    return 0;
}
