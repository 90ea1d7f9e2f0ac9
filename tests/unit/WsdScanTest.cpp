// SPDX-License-Identifier: GPL-3.0-or-later
// The WS-Discovery scan and provider against a scripted peer on 127.0.0.1: repeats, junk,
// answers to other questions, oversized datagrams, redirects, slow and endless HTTP answers,
// and a flood of devices. The peer's messages are the captured wsdd and wsdd2 ones.
#include "platform/lan/WsdScan.h"

#include "platform/lan/WsdNetwork.h"

#include <QFile>
#include <QRegularExpression>
#include <QTest>
#include <arpa/inet.h>
#include <atomic>
#include <fcntl.h>
#include <functional>
#include <latch>
#include <map>
#include <mutex>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace {
using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

QByteArray captured(const char *name)
{
    QFile file(QStringLiteral(QUILLBEACON_TEST_DATA "/wsd/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no test data %s", name);
    return file.readAll();
}

// Gives the text after the first `open` up to the next `close`, or nothing if `open` does not
// occur. The callers pass texts in which `close` follows. The text is raw XML: escapes in it are
// not resolved.
QByteArray between(const QByteArray &text, const QByteArray &open, const QByteArray &close)
{
    const qsizetype from = text.indexOf(open);
    if (from < 0)
        return {};
    const qsizetype start = from + open.size();
    return text.mid(start, text.indexOf(close, start) - start);
}

// A ProbeMatch or ResolveMatch as wsdd2 sends it, for `endpoint` with `xaddrs` ("": none).
QByteArray match(bool probe, const QByteArray &relatesTo, const QByteArray &messageId,
                 const QByteArray &endpoint, const QByteArray &xaddrs)
{
    QByteArray message = captured(probe ? "wsdd2-probe-match.xml" : "wsdd2-resolve-match.xml");
    // The old identifiers are read from the capture itself, so it can be renewed without a change
    // here. The new values go in as raw XML, which is why callers pass "opaque:f&amp;" already
    // escaped.
    message.replace(between(message, "<wsa:RelatesTo>", "</"), relatesTo)
        .replace(between(message, "<wsa:MessageID>", "</"), messageId)
        .replace("urn:uuid:01234567-89ab-cdef-0123-456789abcdef", endpoint);
    // Read after the endpoint was replaced, so `old` is the text as it now stands in the message.
    // An empty `xaddrs` takes out the element with its tags instead of leaving it empty.
    const QByteArray old = between(message, "<wsd:XAddrs>", "</wsd:XAddrs>");
    if (xaddrs.isEmpty())
        message.replace("<wsd:XAddrs>" + old + "</wsd:XAddrs>", "");
    else
        message.replace(old, xaddrs);
    return message;
}

// Only the SOAP part of the capture. Its HTTP head is dropped because its length no longer fits
// once the computer's name is replaced; each caller puts a head of its own in front.
QByteArray metadata(const QByteArray &computer)
{
    QByteArray body = captured("wsdd2-get-response.http");
    body = body.mid(body.indexOf("\r\n\r\n") + 4);
    return body.replace("SAMBOX/Workgroup:OTHERGROUP", computer);
}

// The port stays 0, so the system picks a free one and tests can run side by side; portOf asks for
// it later. The socket does not block, because one thread serves everything and reads or accepts
// until nothing is left. Only a stream socket listens.
int boundSocket(int type)
{
    const int fd = ::socket(AF_INET, type | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    sockaddr_in at{};
    at.sin_family = AF_INET;
    at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::bind(fd, reinterpret_cast<sockaddr *>(&at), sizeof at) != 0 ||
        (type == SOCK_STREAM && ::listen(fd, 256) != 0))
        qFatal("cannot bind the peer's socket");
    return fd;
}

std::uint16_t portOf(int fd)
{
    sockaddr_in at{};
    socklen_t length = sizeof at;
    ::getsockname(fd, reinterpret_cast<sockaddr *>(&at), &length);
    // The port is in network byte order in the structure and is given back in the host's.
    return ntohs(at.sin_port);
}

// What the peer does with a Get of a path.
struct Reply {
    // Hold keeps the connection open and sends nothing; Endless sends a head and then filler for
    // as long as the other side takes it. Both are ended by the scan, not by the peer.
    enum Kind { Whole, Hold, Endless } kind = Whole;
    QByteArray bytes; // Whole: written, then the connection closed
};

// A WS-Discovery peer on 127.0.0.1 that answers as it is told, on a thread of its own.
class ScriptedPeer {
public:
    // The functions run on the peer's thread. `probe` and `resolve` are called with the peer's
    // mutex held, so they must not call probes(), resolved() or gets(), which would wait for it
    // forever. What they capture has to outlive the peer. `probe` and `get` have no default and
    // have to be set before they are needed.
    struct Script {
        // The datagrams sent back for a Probe, and for a Resolve naming an endpoint.
        std::function<QList<QByteArray>(const QByteArray &probeId)> probe;
        std::function<QList<QByteArray>(const QByteArray &resolveId, const QByteArray &endpoint)>
            resolve = [](const QByteArray &, const QByteArray &) {
                return QList<QByteArray>();
            };
        std::function<Reply(const QByteArray &path)> get;
    };

    explicit ScriptedPeer(Script script)
        : script_(std::move(script)), udp_(boundSocket(SOCK_DGRAM)), tcp_(boundSocket(SOCK_STREAM)),
          thread_([this](std::stop_token stop) { serve(stop); })
    {}
    ~ScriptedPeer()
    {
        // The thread has to be over before the sockets are closed, as it still polls them. The
        // jthread would join by itself, but only when the members are destroyed, after the two
        // closes.
        thread_.request_stop();
        thread_.join();
        ::close(udp_);
        ::close(tcp_);
    }

    WsdScanSettings settings() const
    {
        // The questions go to the peer's own port on the loopback address, so the scan meets no
        // other device of the network.
        return {{INADDR_LOOPBACK, portOf(udp_)}, {INADDR_LOOPBACK}, true};
    }
    // The part of a transport address before the path; the scripts append the path by which they
    // tell the Gets apart.
    QByteArray httpBase() const { return "http://127.0.0.1:" + QByteArray::number(portOf(tcp_)); }

    // What the peer was asked, so far.
    std::vector<QByteArray> probes() const { return locked(probes_); }
    std::vector<QByteArray> resolved() const { return locked(resolved_); }
    std::vector<QByteArray> gets() const { return locked(gets_); }
    int mostConnections() const { return mostConnections_; }

private:
    // Copies the list under the mutex and returns the copy, because the peer's thread may add to
    // the list while a test looks at its result.
    template <typename T> T locked(const T &value) const
    {
        const std::lock_guard lock(mutex_);
        return value;
    }

    // Goes through two stages: `in` collects the request while `reply` is empty, then `reply` is
    // sent. `written` is the position in a Whole reply; for Endless it only tells whether the head
    // has gone out.
    struct Connection {
        int fd;
        QByteArray in;
        std::optional<Reply> reply;
        qsizetype written = 0;
    };

    void serve(std::stop_token stop)
    {
        std::vector<Connection> connections;
        while (!stop.stop_requested()) {
            // Built anew each round: the two sockets first, then connection i at place i + 2. A
            // connection waits for POLLOUT once there is something to send. Before that, and while
            // it is held, it waits for input, which also reports that the other side has closed.
            std::vector<pollfd> fds{{udp_, POLLIN, 0}, {tcp_, POLLIN, 0}};
            for (const Connection &c : connections)
                fds.push_back(
                    {c.fd, short(c.reply && c.reply->kind != Reply::Hold ? POLLOUT : POLLIN), 0});
            ::poll(fds.data(), fds.size(), 5);
            // The poll above waits 5 ms at most, so a request to stop is noticed soon even when
            // nothing arrives.
            if (fds[0].revents & POLLIN)
                datagrams();
            if (fds[1].revents & POLLIN) {
                int fd;
                while ((fd = ::accept4(tcp_, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC)) >= 0)
                    connections.push_back({fd, {}, {}, 0});
            }
            // Counted right after accepting and before finished connections are dropped, so the
            // peak is not missed.
            mostConnections_ = std::max(mostConnections_.load(), int(connections.size()));
            // Connections accepted in this round have no entry in `fds` yet and wait for the next
            // one. Finished ones are only marked with -1, since erasing them here would shift the
            // others away from their places in `fds`.
            for (std::size_t i = 0; i < connections.size(); ++i)
                if (i + 2 < fds.size() && fds[i + 2].revents && !serve(connections[i])) {
                    ::close(connections[i].fd);
                    connections[i].fd = -1;
                }
            std::erase_if(connections, [](const Connection &c) { return c.fd < 0; });
        }
        // Connections still held when the test ends are closed here.
        for (const Connection &c : connections)
            ::close(c.fd);
    }

    // False when the connection is over.
    bool serve(Connection &c)
    {
        if (!c.reply) {
            char chunk[4096];
            const ssize_t got = ::recv(c.fd, chunk, sizeof chunk, 0);
            // 0 means that the other side has closed. With EAGAIN there is just nothing to read
            // yet, and the connection stays.
            if (got <= 0)
                return got < 0 && errno == EAGAIN;
            c.in.append(chunk, got);
            const qsizetype end = c.in.indexOf("\r\n\r\n");
            const qsizetype length = between(c.in, "Content-Length: ", "\r\n").toLongLong();
            // Waits for the whole request, body included. Closing a connection with unread bytes
            // can reset it, and the answer would be lost. A request without Content-Length counts
            // as having no body, since an empty text converts to 0.
            if (end < 0 || c.in.size() < end + 4 + length)
                return true;
            const QByteArray path = between(c.in, "POST ", " HTTP/1.1");
            {
                // Locked only for the list, and released before the script's `get` is called.
                const std::lock_guard lock(mutex_);
                gets_.push_back(path);
            }
            // Nothing is sent yet: the next round polls for POLLOUT and comes back here with the
            // reply set.
            c.reply = script_.get(path);
            return true;
        }
        // Nothing is written, so the Get can end only by a limit of the scan. A return of 0 drops
        // the connection.
        if (c.reply->kind == Reply::Hold)
            return ::recv(c.fd, nullptr, 0, MSG_PEEK | MSG_DONTWAIT) != 0;
        if (c.reply->kind == Reply::Endless) {
            static const QByteArray filler(16 * 1024, 'x');
            // HTTP/1.0 without a length makes the body last until the connection closes, which the
            // peer does not do. If send fails the count stays 0, and the head is tried again next
            // time.
            if (c.written == 0) {
                const QByteArray head = "HTTP/1.0 200 OK\r\n\r\n";
                c.written +=
                    std::max<ssize_t>(::send(c.fd, head.data(), head.size(), MSG_NOSIGNAL), 0);
            }
            // A full buffer gives EAGAIN and the connection goes on; another error means that the
            // scan has hung up. MSG_NOSIGNAL turns a write to a closed connection into such an
            // error, where a signal would end the test program.
            return ::send(c.fd, filler.data(), filler.size(), MSG_NOSIGNAL) >= 0 || errno == EAGAIN;
        }
        const ssize_t sent = ::send(c.fd, c.reply->bytes.constData() + c.written,
                                    std::size_t(c.reply->bytes.size() - c.written), MSG_NOSIGNAL);
        if (sent < 0)
            return errno == EAGAIN;
        c.written += sent;
        // A send may take only part of the bytes, so the next one starts at `written`. After the
        // last byte this gives false and serve closes the connection, which is also what ends an
        // answer sent without a length.
        return c.written < c.reply->bytes.size();
    }

    void datagrams()
    {
        // Large enough for the longest UDP datagram, so no question is cut.
        char buffer[65536];
        sockaddr_in from{};
        socklen_t fromLength = sizeof from;
        ssize_t got;
        while ((got = ::recvfrom(udp_, buffer, sizeof buffer, 0,
                                 reinterpret_cast<sockaddr *>(&from), &fromLength)) > 0) {
            const QByteArray message(buffer, got);
            const QByteArray id = between(message, "<wsa:MessageID>", "</");
            QList<QByteArray> answers;
            // Held until the answers are sent, so the lists and the script's calls stay in step.
            const std::lock_guard lock(mutex_);
            // The "<" closes the action's text, so an action that only begins like this one does
            // not match.
            if (message.contains("discovery/Probe<")) {
                probes_.push_back(id);
                answers = script_.probe(id);
            } else if (message.contains("discovery/Resolve<")) {
                // Kept in its escaped form, so the scripts and tests compare with "opaque:f&amp;"
                // and not with "opaque:f&".
                const QByteArray endpoint = between(message, "<wsa:Address>", "</");
                resolved_.push_back(endpoint);
                answers = script_.resolve(id, endpoint);
            }
            for (const QByteArray &answer : answers)
                ::sendto(udp_, answer.constData(), answer.size(), 0,
                         reinterpret_cast<sockaddr *>(&from), fromLength);
        }
    }

    Script script_;
    const int udp_;
    const int tcp_;
    mutable std::mutex mutex_;
    std::vector<QByteArray> probes_, resolved_, gets_;
    std::atomic<int> mostConnections_{0};
    // Has to stay the last member: members are initialised in this order, and the thread uses the
    // script, the sockets, the mutex and the lists as soon as it starts.
    std::jthread thread_;
};

// With a length in the head, the scan can finish the Get without waiting for the connection to
// close.
QByteArray http11(const QByteArray &body)
{
    return "HTTP/1.1 200 OK\r\nContent-Type: application/soap+xml\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\n\r\n" + body;
}

// Keeps the order in which the scan returned the computers, so comparing with a list checks that
// order too.
QStringList names(const std::vector<WsdComputer> &found)
{
    QStringList list;
    for (const WsdComputer &computer : found)
        list << computer.computer.name;
    return list;
}
} // namespace

class WsdScanTest : public QObject {
    Q_OBJECT
private slots:
    // Every kind of answer a scan meets, at once. Only the answers to its own questions count,
    // each once; HTTP goes only to the address that answered, and never follows a redirect;
    // slow and endless answers cost their own bound, not the scan's.
    void onlyItsOwnAnswersCountAndEachOnce()
    {
        // Declared before the script, whose functions ask it for its port. They run only when a
        // question arrives, and the first scan starts after the peer is stored here.
        std::unique_ptr<ScriptedPeer> peer;
        const auto base = [&] {
            return peer->httpBase();
        };
        ScriptedPeer::Script script;
        script.probe = [&](const QByteArray &id) {
            // Sent three times with one message identifier. "/a" must still be fetched once and
            // ALPHA listed once.
            const QByteArray a = match(true, id, "urn:m:a", "urn:uuid:a", base() + "/a");
            return QList<QByteArray>{
                a,
                a,
                a, // SOAP-over-UDP repeats
                match(true, id, "urn:m:b", "urn:uuid:b", ""),
                match(true, id, "urn:m:c", "urn:uuid:c", base() + "/slow"),
                match(true, id, "urn:m:d", "urn:uuid:d", base() + "/redirect"),
                match(true, id, "urn:m:e", "urn:uuid:e", base() + "/endless"),
                match(true, id, "urn:m:f", "opaque:f&amp;", ""),
                match(true, "urn:uuid:another-question", "urn:m:s", "urn:uuid:s", base() + "/s"),
                match(true, id, "urn:m:big", "urn:uuid:big", base() + "/big") +
                    QByteArray(40 * 1024, ' '),
                match(true, id, "urn:m:0", "urn:uuid:zero", "http://127.0.0.1:0/zero"),
            };
        };
        // The junk relates to the right question but names another endpoint, so the identifier
        // alone does not make an answer valid. "urn:uuid:zero" gets nothing but junk and therefore
        // stays without a computer.
        script.resolve = [&](const QByteArray &id, const QByteArray &endpoint) {
            // Every Resolve is answered with another device first, as wsdd2 does.
            QList<QByteArray> answers{
                match(false, id, "urn:m:junk-" + id, "urn:uuid:junk", base() + "/junk")};
            if (endpoint == "urn:uuid:b")
                // A transport address on another host: the Get still goes to the answerer.
                answers << match(false, id, "urn:m:rb", "urn:uuid:b",
                                 "http://10.99.0.1:" + base().split(':').last() + "/b");
            else if (endpoint == "opaque:f&amp;")
                answers << match(false, id, "urn:m:rf", "opaque:f&amp;", base() + "/f");
            return answers;
        };
        script.get = [&](const QByteArray &path) -> Reply {
            if (path == "/a")
                return {Reply::Whole, http11(metadata("ALPHA/Workgroup:WG"))};
            // Sent in two chunks, sizes in hexadecimal: all but the last ten bytes, then "a" for
            // those ten. The cut falls inside the document, so the chunks have to be joined before
            // it is parsed.
            if (path == "/b") {
                const QByteArray body = metadata("BETA\\Domain:DOM");
                return {Reply::Whole, "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n" +
                                          QByteArray::number(body.size() - 10, 16) + "\r\n" +
                                          body.left(body.size() - 10) + "\r\na\r\n" +
                                          body.right(10) + "\r\n0\r\n\r\n"};
            }
            // Neither length nor chunks: this answer is complete when the peer closes the
            // connection after the last byte.
            if (path == "/f")
                return {Reply::Whole, "HTTP/1.0 200 OK\r\n\r\n" + metadata("FOXTROT\\NotJoined")};
            if (path == "/slow")
                return {Reply::Hold, {}};
            if (path == "/endless")
                return {Reply::Endless, {}};
            // Points at a path that works, so a redirect that was followed would show as a second
            // Get of "/a".
            if (path == "/redirect")
                return {Reply::Whole, "HTTP/1.1 301 Moved\r\nLocation: " + base() + "/a\r\n\r\n"};
            // The paths that must not be asked for, such as "/junk", "/s" and "/big", end up here.
            // A mistaken Get would show twice: as a path in gets() and as the computer WRONG.
            return {Reply::Whole, http11(metadata("WRONG/Workgroup:WG"))};
        };
        peer = std::make_unique<ScriptedPeer>(script);

        const auto start = Clock::now();
        const std::vector<WsdComputer> found = scanForComputers(Deadline::in(3s), peer->settings());
        const auto took = Clock::now() - start;

        QCOMPARE(names(found), QStringList({"ALPHA", "BETA", "FOXTROT"}));
        QCOMPARE(found[0].computer, (wsd::Computer{"ALPHA", "WG", wsd::Membership::Workgroup}));
        QCOMPARE(found[1].computer, (wsd::Computer{"BETA", "DOM", wsd::Membership::Domain}));
        QCOMPARE(found[2].computer,
                 (wsd::Computer{"FOXTROT", "NotJoined", wsd::Membership::NotJoined}));
        // The endpoint with its escape resolved, while the peer's side sees "&amp;".
        QCOMPARE(found[2].endpoint, "opaque:f&");
        for (const WsdComputer &computer : found)
            QCOMPARE(computer.address, quint32(INADDR_LOOPBACK));

        // Sorted because the Gets run side by side and arrive in no fixed order. Repeats are kept,
        // so the comparison also shows that each path was asked for once.
        std::vector<QByteArray> gets = peer->gets();
        std::sort(gets.begin(), gets.end());
        QCOMPARE(gets,
                 (std::vector<QByteArray>{"/a", "/b", "/endless", "/f", "/redirect", "/slow"}));
        // Each time two: one for computers, one for any device.
        QCOMPARE(peer->probes().size(), 2 * std::size(wsdscan::ProbeTimes));
        // Resolved: those without a transport address that a Get can use.
        for (const QByteArray &endpoint : peer->resolved())
            QVERIFY2(endpoint == "urn:uuid:b" || endpoint == "opaque:f&amp;" ||
                         endpoint == "urn:uuid:zero",
                     endpoint);
        // The held Get is given up after its own bound; the scan does not wait for its deadline.
        QVERIFY(took >= wsdscan::GetWait);
        // The half second leaves room for the probing before the held Get and for a busy machine.
        QVERIFY2(took < wsdscan::GetWait + 500ms,
                 qPrintable(QString::number(std::chrono::duration<double>(took).count())));
    }

    // A peer that sends devices without end, each with a Get that never answers: the scan keeps
    // its deadline, its count of devices and of connections at once.
    void aFloodOfDevicesKeepsTheBounds()
    {
        std::unique_ptr<ScriptedPeer> peer;
        ScriptedPeer::Script script;
        // Atomic because the peer's thread counts while the test's thread reads.
        std::atomic<int> sent{0};
        script.probe = [&](const QByteArray &id) {
            QList<QByteArray> answers;
            // Six Probes with 700 answers each make the 4200 expected below. The number of Probes
            // follows from wsdscan::ProbeTimes, so a change there changes the total.
            for (int i = 0; i < 700; ++i) {
                // Each answer has a number of its own in the message identifier and in the
                // endpoint, so none can be dismissed as a repeat.
                const QByteArray n = QByteArray::number(sent++);
                answers << match(true, id, "urn:m:" + n, "urn:uuid:" + n,
                                 peer->httpBase() + "/hold");
            }
            return answers;
        };
        script.get = [](const QByteArray &) {
            return Reply{Reply::Hold, {}};
        };
        peer = std::make_unique<ScriptedPeer>(script);

        const auto start = Clock::now();
        const std::vector<WsdComputer> found =
            scanForComputers(Deadline::in(800ms), peer->settings());
        const auto took = Clock::now() - start;
        // No Get was answered, so no device has a name to list, however many were found.
        QVERIFY(found.empty());
        QVERIFY2(took < 900ms,
                 qPrintable(QString::number(std::chrono::duration<double>(took).count())));
        QVERIFY(peer->mostConnections() <= wsdscan::MaxConnections);
        // Every probe of both kinds answered: 4200 devices offered (the peer may still be at it).
        QTRY_COMPARE(sent.load(), 4200);
        // A held Get does not finish, so its place is not expected to go to another device before
        // this scan ends.
        QVERIFY(int(peer->gets().size()) <= wsdscan::MaxConnections);
    }

    // One scan serves the domain list and the computers of a domain asked for soon after; the
    // next domain list scans afresh.
    void theDomainsScanServesItsComputers()
    {
        std::unique_ptr<ScriptedPeer> peer;
        ScriptedPeer::Script script;
        script.probe = [&](const QByteArray &id) {
            return QList<QByteArray>{
                match(true, id, "urn:m:1", "urn:uuid:1", peer->httpBase() + "/1"),
                match(true, id, "urn:m:2", "urn:uuid:2", peer->httpBase() + "/2"),
                match(true, id, "urn:m:3", "urn:uuid:3", peer->httpBase() + "/3")};
        };
        script.get = [](const QByteArray &path) -> Reply {
            // The first and third computers are in one workgroup spelled in two cases, and the
            // second is in a domain. The forms with slash and backslash are mixed.
            const char *computer = path == "/1"   ? "ONE\\Workgroup:WG"
                                   : path == "/2" ? "TWO\\Domain:corp.example"
                                                  : "THREE/Workgroup:wg";
            return {Reply::Whole, http11(metadata(computer))};
        };
        peer = std::make_unique<ScriptedPeer>(script);
        WsdNetwork network(peer->settings());

        // Sorted, letter case ignored, whichever answered first.
        QCOMPARE(network.domains(Deadline::in(3s)), QStringList({"corp.example", "WG"}));
        // Also finds THREE, whose group is spelled "wg": groups that differ only in case are one
        // domain, listed once above.
        QCOMPARE(network.computers("WG", Deadline::in(3s)),
                 (NetworkComputers{{"ONE", false, "127.0.0.1"}, {"THREE", false, "127.0.0.1"}}));
        // The caller's spelling does not matter either.
        QCOMPARE(network.computers("CORP.EXAMPLE", Deadline::in(3s)),
                 (NetworkComputers{{"TWO", false, "127.0.0.1"}}));
        // An unknown domain gives an empty list and does not start another scan, as the next check
        // shows.
        QCOMPARE(network.computers("nowhere", Deadline::in(3s)), NetworkComputers());
        QCOMPARE(peer->probes().size(), 2 * std::size(wsdscan::ProbeTimes)); // one scan
        // Only the effect on the peer matters here: twice the Probes, so a second scan has run.
        network.domains(Deadline::in(3s));
        QCOMPARE(peer->probes().size(), 4 * std::size(wsdscan::ProbeTimes));
    }

    // Two pickers' scans at once: each newer scan replaces the one a caller still reads (under
    // the sanitizers, a use after free at once if the caller does not hold it).
    void domainsAskedFromTwoThreadsAtOnce()
    {
        std::unique_ptr<ScriptedPeer> peer;
        ScriptedPeer::Script script;
        script.probe = [&](const QByteArray &id) {
            return QList<QByteArray>{
                match(true, id, "urn:m:1", "urn:uuid:1", peer->httpBase() + "/1"),
                match(true, id, "urn:m:2", "urn:uuid:2", peer->httpBase() + "/2")};
        };
        script.get = [](const QByteArray &path) -> Reply {
            return {Reply::Whole,
                    http11(metadata(path == "/1" ? "ONE\\Workgroup:WG" : "TWO/Workgroup:OTHER"))};
        };
        peer = std::make_unique<ScriptedPeer>(script);
        WsdNetwork network(peer->settings());
        // Both threads wait here for each other, so that their first scans overlap.
        std::latch start(2);
        std::vector<QStringList> lists[2];
        {
            // The jthreads join at the end of this block, so the lists are complete and no longer
            // written when they are read below. The peer and the network outlive the threads.
            std::jthread callers[2];
            for (int i = 0; i < 2; ++i)
                callers[i] = std::jthread([&, i] {
                    start.arrive_and_wait();
                    for (int round = 0; round < 3; ++round) {
                        QStringList domains = network.domains(Deadline::in(3s));
                        domains.sort(); // in the order their computers answered
                        lists[i].push_back(domains);
                    }
                });
        }
        // Each of the three answers has to hold both domains, even when the other thread's scan
        // finished in between.
        for (const auto &caller : lists)
            QCOMPARE(caller, std::vector<QStringList>(3, {"OTHER", "WG"}));
    }
};

// As in other tests declared in a source file, the moc output has to be included after the class
// it describes.
QTEST_GUILESS_MAIN(WsdScanTest)
#include "WsdScanTest.moc"
