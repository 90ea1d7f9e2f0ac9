// SPDX-License-Identifier: GPL-3.0-or-later
// Load generator: sends numbered datagrams to host:port with a fixed number in flight, matches
// each echo to its datagram and prints one JSON line of round-trip times, rate and losses.
//
//   loadgen --host 10.207.9.2 [--port 7] [--size 64] [--inflight 1] [--count 20000]
//           [--warmup 0] [--timeout-ms 200] [--max-seconds 60] [--priority 1] [--tag T]
//           [--acked FILE] [--interval-us 0]
//           [--sources A,B+N,...] [--endpoints 1] [--first-port 0] [--turn 0] [--rest-ms 0]
//           [--threads 1]
//   loadgen --host H --probe [--max-seconds 10]   first echo's CLOCK_MONOTONIC time, in ns
//
// --endpoints sends from that many sockets, bound in turn to the --sources addresses (B+N: the N
// addresses from B on): an office of that many computers rather than one that keeps datagrams in
// flight, which a receiver that bounds its answers to one address and port, and to one address,
// would take for a service answering each answer.
// Each socket sends --turn datagrams in a row, then the next one does; a socket starts its next
// turn only once it has sent nothing for --rest-ms (0: at once). --first-port binds socket i to
// port first-port + i / (number of sources) instead of one the kernel picks, so that runs one
// after another can use ports that none has used lately.
//
// A datagram is the priority byte, "QB", the tag, a ten-digit sequence number, then 'x' up to
// --size. An echo counts only if it is byte for byte what was sent, from host:port.
// --interval-us spaces the sends at least that far apart, so that the receiver handles each
// datagram on its own.
// --threads splits the load over that many threads, each with its share of the sockets, of the
// --sources, of the messages and of those in flight (so --inflight should be a multiple of it):
// one thread sends and receives about as fast as one receiving socket answers, and would measure
// itself.

#include "NamespaceGuard.h"

#include <algorithm>
#include <arpa/inet.h>
#include <array>
#include <cerrno>
#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <memory>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <string_view>
#include <sys/epoll.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

constexpr std::size_t Batch = 64;
constexpr std::size_t MaxSize = 8192;
constexpr std::size_t HeaderSize = 1 + 2 + 8 + 10; // priority, "QB", tag, sequence

struct Options {
    std::string host;
    int port = 7;
    std::size_t size = 64;
    std::size_t inflight = 1;
    std::uint32_t count = 20000;
    std::uint32_t warmup = 0;
    int timeoutMs = 200;
    double maxSeconds = 60;
    char priority = '1';
    std::string tag = "00000000";
    std::string ackedPath;
    std::int64_t intervalNs = 0;
    std::vector<std::string> sources;
    std::size_t endpoints = 1;
    int firstPort = 0;
    std::uint32_t turn = 0;
    std::int64_t restNs = 0;
    bool probe = false;
    unsigned threads = 1;
    std::uint32_t firstSequence = 0; // this thread's first: the threads' numbers never meet
};

// What one thread's run gives.
struct Result {
    std::uint32_t sent = 0; // measured ones
    std::uint64_t answered = 0, unanswered = 0, late = 0, acknowledged = 0;
    std::uint64_t mismatched = 0, sendErrors = 0;
    double seconds = 0;
    bool finished = false;
    std::vector<std::int64_t> rtt; // ns
    std::vector<std::uint32_t> acknowledgedSequences;
};

[[noreturn]] void fail(const char *what)
{
    std::fprintf(stderr, "loadgen: %s: %s\n", what, std::strerror(errno));
    std::exit(1);
}

[[noreturn]] void usage(const char *why)
{
    std::fprintf(stderr, "loadgen: %s\n", why);
    std::exit(2);
}

// "A" is one address, "A+N" the N addresses from A on.
void addSources(std::vector<std::string> &sources, const std::string &item)
{
    const std::size_t plus = item.find('+');
    if (plus == std::string::npos) {
        sources.push_back(item);
        return;
    }
    in_addr first{};
    if (::inet_pton(AF_INET, item.substr(0, plus).c_str(), &first) != 1)
        usage("--sources must be dotted IPv4 addresses");
    const unsigned long count = std::strtoul(item.c_str() + plus + 1, nullptr, 10);
    for (unsigned long i = 0; i < count; ++i) {
        const in_addr next{htonl(ntohl(first.s_addr) + std::uint32_t(i))};
        char text[INET_ADDRSTRLEN];
        sources.emplace_back(::inet_ntop(AF_INET, &next, text, sizeof text));
    }
}

std::int64_t now()
{
    timespec t{};
    clock_gettime(CLOCK_MONOTONIC, &t);
    return std::int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

Options parse(int argc, char **argv)
{
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string_view a = argv[i];
        if (a == "--probe") {
            o.probe = true;
            continue;
        }
        if (i + 1 >= argc)
            usage("every option but --probe takes a value");
        const char *v = argv[++i];
        if (a == "--host")
            o.host = v;
        else if (a == "--port")
            o.port = std::atoi(v);
        else if (a == "--size")
            o.size = std::strtoul(v, nullptr, 10);
        else if (a == "--inflight")
            o.inflight = std::strtoul(v, nullptr, 10);
        else if (a == "--count")
            o.count = std::uint32_t(std::strtoul(v, nullptr, 10));
        else if (a == "--warmup")
            o.warmup = std::uint32_t(std::strtoul(v, nullptr, 10));
        else if (a == "--timeout-ms")
            o.timeoutMs = std::atoi(v);
        else if (a == "--max-seconds")
            o.maxSeconds = std::atof(v);
        else if (a == "--priority")
            o.priority = v[0];
        else if (a == "--tag")
            o.tag = v;
        else if (a == "--acked")
            o.ackedPath = v;
        else if (a == "--interval-us")
            o.intervalNs = std::int64_t(std::strtoll(v, nullptr, 10)) * 1000;
        else if (a == "--sources") {
            for (std::string_view list = v; !list.empty();) {
                const std::size_t comma = std::min(list.find(','), list.size());
                addSources(o.sources, std::string(list.substr(0, comma)));
                list.remove_prefix(std::min(comma + 1, list.size()));
            }
        } else if (a == "--endpoints")
            o.endpoints = std::strtoul(v, nullptr, 10);
        else if (a == "--first-port")
            o.firstPort = std::atoi(v);
        else if (a == "--turn")
            o.turn = std::uint32_t(std::strtoul(v, nullptr, 10));
        else if (a == "--rest-ms")
            o.restNs = std::int64_t(std::strtoll(v, nullptr, 10)) * 1000000;
        else if (a == "--threads")
            o.threads = unsigned(std::clamp(std::atoi(v), 1, 64));
        else
            usage("unknown option");
    }
    if (o.host.empty())
        usage("--host is required");
    o.tag.resize(8, '0');
    o.size = std::clamp(o.size, HeaderSize, MaxSize);
    o.inflight = std::clamp<std::size_t>(o.inflight, 1, 65536);
    o.endpoints = std::clamp<std::size_t>(o.endpoints, 1, 1 << 20);
    if (o.sources.empty())
        o.sources.emplace_back("0.0.0.0");
    if (o.maxSeconds <= 0 || o.maxSeconds > 3600)
        usage("--max-seconds must be in (0, 3600]");
    return o;
}

void allowOpenFiles(std::size_t sockets)
{
    rlimit files{};
    ::getrlimit(RLIMIT_NOFILE, &files);
    if (files.rlim_cur < sockets + 64) {
        files.rlim_cur = sockets + 64;
        files.rlim_max = std::max(files.rlim_max, files.rlim_cur);
        if (::setrlimit(RLIMIT_NOFILE, &files) != 0)
            fail("setrlimit: fewer --endpoints, or a higher limit on open files");
    }
}

class Generator {
public:
    explicit Generator(const Options &o) : o_(o)
    {
        epoll_ = ::epoll_create1(EPOLL_CLOEXEC);
        if (epoll_ < 0)
            fail("epoll_create1");
        // Large buffers, so that losses are the receiver's and never ours: what one socket can
        // have in flight, and far more for a single one.
        const int buffer = o.endpoints == 1 ? 8 << 20 : 1 << 20;
        for (std::size_t i = 0; i < o.endpoints; ++i) {
            const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
            if (fd < 0)
                fail("socket");
            if (::setsockopt(fd, SOL_SOCKET, SO_RCVBUFFORCE, &buffer, sizeof buffer) != 0)
                ::setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &buffer, sizeof buffer);
            sockaddr_in local{};
            local.sin_family = AF_INET;
            if (o.firstPort > 0)
                local.sin_port = htons(std::uint16_t(o.firstPort + int(i / o.sources.size())));
            if (::inet_pton(AF_INET, o.sources[i % o.sources.size()].c_str(), &local.sin_addr) != 1)
                usage("--sources must be dotted IPv4 addresses");
            if (::bind(fd, reinterpret_cast<sockaddr *>(&local), sizeof local) != 0)
                fail("bind");
            epoll_event watch{};
            watch.events = EPOLLIN;
            watch.data.u32 = std::uint32_t(i);
            if (::epoll_ctl(epoll_, EPOLL_CTL_ADD, fd, &watch) != 0)
                fail("epoll_ctl");
            fds_.push_back(fd);
        }
        fd_ = fds_[0];
        restedAt_.assign(fds_.size(), 0);
        target_.sin_family = AF_INET;
        target_.sin_port = htons(std::uint16_t(o.port));
        if (::inet_pton(AF_INET, o.host.c_str(), &target_.sin_addr) != 1)
            usage("--host must be a dotted IPv4 address");
        template_.assign(o.size, 'x');
        template_[0] = o.priority;
        template_.replace(1, 2, "QB");
        template_.replace(3, 8, o.tag);
    }
    ~Generator()
    {
        for (int fd : fds_)
            ::close(fd);
        ::close(epoll_);
    }
    Generator(const Generator &) = delete;
    Generator &operator=(const Generator &) = delete;

    Result run();
    int probe();

private:
    enum State : std::uint8_t { Unsent, Waiting, Answered, TimedOut, Late };

    void fill(std::uint32_t seq, char *out) const
    {
        std::memcpy(out, template_.data(), template_.size());
        char digits[11];
        std::snprintf(digits, sizeof digits, "%010" PRIu32, o_.firstSequence + seq);
        std::memcpy(out + 11, digits, 10);
    }
    // The sequence number of a genuine echo, or -1.
    std::int64_t match(const char *data, std::size_t length, const sockaddr_in &from) const
    {
        if (length != template_.size() || from.sin_addr.s_addr != target_.sin_addr.s_addr ||
            from.sin_port != target_.sin_port)
            return -1;
        std::uint32_t seq = 0;
        for (int i = 11; i < 21; ++i) {
            if (data[i] < '0' || data[i] > '9')
                return -1;
            seq = seq * 10 + std::uint32_t(data[i] - '0');
        }
        if (seq < o_.firstSequence)
            return -1;
        seq -= o_.firstSequence;
        std::array<char, MaxSize> expected;
        fill(seq, expected.data());
        if (std::memcmp(expected.data(), data, length) != 0)
            return -1;
        return seq;
    }
    // The socket that sends datagram `seq`.
    std::size_t socketOf(std::uint32_t seq) const
    {
        return o_.turn == 0 ? 0 : seq / o_.turn % fds_.size();
    }
    // When datagram `seq` may go: a socket's turn starts once it has rested.
    std::int64_t sendableAt(std::uint32_t seq) const
    {
        return o_.turn == 0 || seq % o_.turn != 0 ? 0 : restedAt_[socketOf(seq)];
    }
    // Sends what it may of [from, to); returns where it stopped.
    std::uint32_t sendRange(std::uint32_t from, std::uint32_t to);
    void receiveWaiting(std::int64_t deadline);
    void receiveFrom(int fd);

    const Options &o_;
    int fd_ = -1; // the first socket: the probe's
    int epoll_ = -1;
    std::vector<int> fds_;
    std::vector<std::int64_t> restedAt_;
    sockaddr_in target_{};
    std::string template_;

    std::uint32_t total_ = 0;
    std::vector<State> state_;
    std::vector<std::int64_t> sentAt_;
    std::vector<std::int64_t> rtt_; // ns, measured messages only
    std::size_t waiting_ = 0;
    std::uint64_t mismatched_ = 0, late_ = 0, sendErrors_ = 0;
    std::int64_t lastEcho_ = 0;
    std::vector<char> buffers_ = std::vector<char>(Batch * MaxSize);
};

std::uint32_t Generator::sendRange(std::uint32_t from, std::uint32_t to)
{
    while (from < to) {
        if (sendableAt(from) > now())
            return from;
        const std::size_t socket = socketOf(from);
        std::array<mmsghdr, Batch> headers{};
        std::array<iovec, Batch> parts{};
        std::uint32_t n = std::min<std::uint32_t>(to - from, Batch);
        if (o_.turn > 0)
            n = std::min(n, o_.turn - from % o_.turn);
        for (std::uint32_t i = 0; i < n; ++i) {
            fill(from + i, &buffers_[i * MaxSize]);
            parts[i] = {&buffers_[i * MaxSize], template_.size()};
            headers[i].msg_hdr.msg_name = &target_;
            headers[i].msg_hdr.msg_namelen = sizeof target_;
            headers[i].msg_hdr.msg_iov = &parts[i];
            headers[i].msg_hdr.msg_iovlen = 1;
        }
        const std::int64_t t = now();
        const int sent = ::sendmmsg(fds_[socket], headers.data(), n, 0);
        const std::uint32_t done = sent > 0 ? std::uint32_t(sent) : 0;
        restedAt_[socket] = t + o_.restNs;
        for (std::uint32_t i = 0; i < done; ++i) {
            state_[from + i] = Waiting;
            sentAt_[from + i] = t;
        }
        waiting_ += done;
        if (done < n) {
            // Counted as sent and lost, so that the window moves on.
            ++sendErrors_;
            state_[from + done] = TimedOut;
            from += done + 1;
        } else {
            from += n;
        }
    }
    return from;
}

void Generator::receiveWaiting(std::int64_t deadline)
{
    std::array<epoll_event, 64> ready{};
    int count = 0;
    for (;;) {
        const std::int64_t left = deadline - now();
        if (left <= 0)
            return;
        const auto ms = int(std::min<std::int64_t>((left + 999999) / 1000000, 1000));
        count = ::epoll_wait(epoll_, ready.data(), int(ready.size()), ms);
        if (count < 0 && errno != EINTR)
            fail("epoll_wait");
        if (count > 0)
            break;
    }
    for (int e = 0; e < count; ++e)
        receiveFrom(fds_[ready[std::size_t(e)].data.u32]);
}

void Generator::receiveFrom(int fd)
{
    std::array<mmsghdr, Batch> headers{};
    std::array<iovec, Batch> parts{};
    std::array<sockaddr_in, Batch> from{};
    for (std::size_t i = 0; i < Batch; ++i) {
        parts[i] = {&buffers_[i * MaxSize], MaxSize};
        headers[i].msg_hdr.msg_name = &from[i];
        headers[i].msg_hdr.msg_namelen = sizeof from[i];
        headers[i].msg_hdr.msg_iov = &parts[i];
        headers[i].msg_hdr.msg_iovlen = 1;
    }
    const int got = ::recvmmsg(fd, headers.data(), Batch, MSG_DONTWAIT, nullptr);
    if (got < 0) {
        if (errno == EAGAIN || errno == EINTR)
            return;
        fail("recvmmsg");
    }
    const std::int64_t t = now();
    for (int i = 0; i < got; ++i) {
        const std::int64_t seq =
            match(&buffers_[std::size_t(i) * MaxSize], headers[i].msg_len, from[std::size_t(i)]);
        if (seq < 0 || std::uint32_t(seq) >= total_ ||
            (state_[seq] != Waiting && state_[seq] != TimedOut)) {
            ++mismatched_;
            continue;
        }
        lastEcho_ = t;
        if (state_[seq] == TimedOut) {
            state_[seq] = Late;
            ++late_;
            continue;
        }
        state_[seq] = Answered;
        --waiting_;
        if (std::uint32_t(seq) >= o_.warmup)
            rtt_.push_back(t - sentAt_[seq]);
    }
}

Result Generator::run()
{
    total_ = o_.warmup + o_.count;
    state_.assign(total_, Unsent);
    sentAt_.assign(total_, 0);
    rtt_.reserve(o_.count);
    const std::int64_t timeout = std::int64_t(o_.timeoutMs) * 1000000;
    const std::int64_t start = now();
    const std::int64_t stopAt = start + std::int64_t(o_.maxSeconds * 1e9);
    std::int64_t measuredStart = start;
    std::uint32_t next = 0, oldest = 0;
    std::int64_t nextSendAt = start;

    while ((next < total_ || waiting_ > 0) && now() < stopAt) {
        if (next == o_.warmup && waiting_ == 0)
            measuredStart = now();
        // The warm-up drains before measured messages go out.
        const std::uint32_t limit = next < o_.warmup ? o_.warmup : total_;
        const bool due = now() >= nextSendAt;
        if (waiting_ < o_.inflight && next < limit && due) {
            const std::uint32_t room =
                o_.intervalNs > 0 ? 1 : std::uint32_t(o_.inflight - waiting_);
            const std::uint32_t to = std::min<std::uint32_t>(limit, next + room);
            const std::uint32_t before = next;
            next = sendRange(next, to);
            if (next != before)
                nextSendAt = now() + o_.intervalNs;
        }
        while (oldest < next && state_[oldest] != Waiting)
            ++oldest;
        std::int64_t deadline = oldest < next ? sentAt_[oldest] + timeout : stopAt;
        if (o_.intervalNs > 0 && next < limit && waiting_ < o_.inflight)
            deadline = std::min(deadline, nextSendAt); // the next send is due before any echo
        if (next < limit && waiting_ < o_.inflight)
            deadline = std::min(deadline, std::max(sendableAt(next), now() + 100000));
        receiveWaiting(std::min(deadline, stopAt));
        const std::int64_t t = now();
        while (oldest < next && (state_[oldest] != Waiting || sentAt_[oldest] + timeout <= t)) {
            if (state_[oldest] == Waiting) {
                state_[oldest] = TimedOut;
                --waiting_;
            }
            ++oldest;
        }
    }
    const std::int64_t end = lastEcho_ > measuredStart ? lastEcho_ : now();
    // Stragglers still count as acknowledged, though not in the times.
    const std::int64_t graceEnd = now() + timeout;
    while (now() < graceEnd)
        receiveWaiting(graceEnd);

    Result r;
    for (std::uint32_t s = 0; s < next; ++s) {
        const bool measured = s >= o_.warmup;
        if (state_[s] == Answered || state_[s] == Late) {
            ++r.acknowledged;
            if (!o_.ackedPath.empty())
                r.acknowledgedSequences.push_back(o_.firstSequence + s);
        }
        if (measured && state_[s] == Answered)
            ++r.answered;
        if (measured && (state_[s] == TimedOut || state_[s] == Waiting))
            ++r.unanswered;
    }
    r.sent = next > o_.warmup ? next - o_.warmup : 0;
    r.late = late_;
    r.mismatched = mismatched_;
    r.sendErrors = sendErrors_;
    r.seconds = double(end - measuredStart) / 1e9;
    r.finished = next == total_;
    r.rtt = std::move(rtt_);
    return r;
}

int Generator::probe()
{
    // One probe every half millisecond until the first echo: the program's first moment of
    // service, to within that.
    total_ = std::uint32_t(o_.maxSeconds * 2000) + 1;
    state_.assign(total_, Unsent);
    sentAt_.assign(total_, 0);
    std::printf("ready\n");
    std::fflush(stdout);
    const std::int64_t stopAt = now() + std::int64_t(o_.maxSeconds * 1e9);
    for (std::uint32_t s = 0; s < total_ && now() < stopAt; ++s) {
        std::array<char, MaxSize> datagram;
        fill(s, datagram.data());
        ::sendto(fd_, datagram.data(), template_.size(), 0,
                 reinterpret_cast<const sockaddr *>(&target_), sizeof target_);
        state_[s] = Waiting;
        receiveWaiting(now() + 500000);
        if (lastEcho_ != 0) {
            std::printf("{\"first_echo_ns\": %" PRId64 "}\n", lastEcho_);
            return 0;
        }
    }
    std::printf("{\"first_echo_ns\": null}\n");
    return 1;
}

void print(const Options &o, std::vector<Result> &results)
{
    Result all;
    all.finished = true;
    for (Result &r : results) {
        all.sent += r.sent;
        all.answered += r.answered;
        all.unanswered += r.unanswered;
        all.late += r.late;
        all.acknowledged += r.acknowledged;
        all.mismatched += r.mismatched;
        all.sendErrors += r.sendErrors;
        all.seconds = std::max(all.seconds, r.seconds);
        all.finished = all.finished && r.finished;
        all.rtt.insert(all.rtt.end(), r.rtt.begin(), r.rtt.end());
        all.acknowledgedSequences.insert(all.acknowledgedSequences.end(),
                                         r.acknowledgedSequences.begin(),
                                         r.acknowledgedSequences.end());
    }
    if (!o.ackedPath.empty()) {
        FILE *acked = std::fopen(o.ackedPath.c_str(), "w");
        if (!acked)
            fail("open --acked file");
        for (std::uint32_t seq : all.acknowledgedSequences)
            std::fprintf(acked, "%" PRIu32 "\n", seq);
        std::fclose(acked);
    }
    std::vector<std::int64_t> &rtt = all.rtt;
    std::sort(rtt.begin(), rtt.end());
    const auto pct = [&rtt](double p) -> double {
        if (rtt.empty())
            return -1;
        const std::size_t i = std::min(rtt.size() - 1, std::size_t(p * double(rtt.size())));
        return double(rtt[i]) / 1000.0;
    };
    const auto over1ms =
        std::size_t(rtt.end() - std::upper_bound(rtt.begin(), rtt.end(), std::int64_t(1000000)));
    std::printf("{\"inflight\": %zu, \"size\": %zu, \"sent\": %" PRIu32 ", \"answered\": %" PRIu64
                ", \"unanswered\": %" PRIu64 ", \"late\": %" PRIu64
                ", \"acknowledged_all\": %" PRIu64 ", \"mismatched\": %" PRIu64
                ", \"send_errors\": %" PRIu64
                ", \"seconds\": %.6f, \"rate\": %.1f, \"p50_us\": %.2f, \"p90_us\": %.2f, "
                "\"p99_us\": %.2f, \"max_us\": %.2f, \"over_1ms\": %zu, \"threads\": %u, "
                "\"finished\": %s}\n",
                o.inflight, o.size, all.sent, all.answered, all.unanswered, all.late,
                all.acknowledged, all.mismatched, all.sendErrors, all.seconds,
                all.seconds > 0 ? double(all.answered) / all.seconds : 0.0, pct(0.50), pct(0.90),
                pct(0.99), rtt.empty() ? -1.0 : double(rtt.back()) / 1000.0, over1ms, o.threads,
                all.finished ? "true" : "false");
}

} // namespace

int main(int argc, char **argv)
{
    exitUnlessInTestNamespace("loadgen");
    const Options options = parse(argc, argv);
    allowOpenFiles(options.endpoints);
    if (options.probe) {
        Generator generator(options);
        return generator.probe();
    }
    // Each thread a generator of its own: its share of the sockets (on ports of its own), of the
    // messages and of those in flight, numbered from where the one before ends.
    const unsigned threads = std::min<unsigned>(
        options.threads, unsigned(std::min(options.endpoints, options.inflight)));
    std::vector<Options> shares(threads, options);
    std::uint32_t sequence = 0;
    int port = options.firstPort;
    for (unsigned t = 0; t < threads; ++t) {
        Options &o = shares[t];
        const auto part = [&](auto total) {
            return total / threads + (t < total % threads);
        };
        o.threads = 1;
        o.endpoints = part(options.endpoints);
        o.inflight = part(options.inflight);
        o.count = part(options.count);
        o.warmup = part(options.warmup);
        o.firstSequence = sequence;
        sequence += o.count + o.warmup;
        if (options.sources.size() >= threads) {
            // Addresses of its own, so that no address answers more than one thread's load.
            const std::size_t from = t * options.sources.size() / threads;
            const std::size_t to = (t + 1) * options.sources.size() / threads;
            o.sources.assign(options.sources.begin() + std::ptrdiff_t(from),
                             options.sources.begin() + std::ptrdiff_t(to));
        } else if (port > 0) {
            o.firstPort = port;
            port += int((o.endpoints + o.sources.size() - 1) / o.sources.size());
        }
    }
    std::vector<std::unique_ptr<Generator>> generators;
    for (const Options &o : shares)
        generators.push_back(std::make_unique<Generator>(o));
    std::vector<Result> results(threads);
    std::vector<std::thread> running;
    for (unsigned t = 0; t < threads; ++t)
        running.emplace_back([&, t] { results[t] = generators[t]->run(); });
    for (std::thread &thread : running)
        thread.join();
    print(options, results);
    return 0;
}
