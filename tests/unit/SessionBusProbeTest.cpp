// SPDX-License-Identifier: GPL-3.0-or-later
#include "platform/bus/SessionBusProbe.h"

#include "platform/bus/SystemBusGreeting.h"

#include <QtTest>
#include <cstring>
#include <future>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace {

sockaddr_un socketAddress(const QByteArray &path, bool abstract, socklen_t &length)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t offset = abstract ? 1 : 0; // an abstract name starts with a zero byte
    std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
    // Counts just the bytes in use, without an ending zero: with sun_path at offset 2, as on
    // Linux, a path of 6 bytes gives 2 + 0 + 6 = 8. In an abstract name each counted byte belongs
    // to the name, so a longer length would name another socket.
    length = socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size()));
    return address;
}

// A socket that plays a bus that does not work: the kernel takes each connection and nobody
// ever answers, it hangs up on each at once, its queue of connections is full, so that a
// connection is not even taken, or it takes the login and then answers no message, as a proxy
// in front of a stopped bus does.
class FakeBus {
public:
    // The values start at 0, which leaves the negative numbers in the data tables free to mean a
    // live daemon or no bus.
    enum Behaviour { Silent, HangsUp, Full, LoginOnly };

    FakeBus(Behaviour behaviour, const QByteArray &path)
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        socklen_t length = 0;
        const sockaddr_un address = socketAddress(path, false, length);
        QVERIFY(::bind(listener_, reinterpret_cast<const sockaddr *>(&address), length) == 0);
        // On Linux a backlog of 0 still lets one connection wait, so Full has to occupy that place
        // itself, further down. With 8 there is room for a client to connect although Silent never
        // accepts.
        QVERIFY(::listen(listener_, behaviour == Full ? 0 : 8) == 0);
        if (behaviour == HangsUp || behaviour == LoginOnly)
            server_ = std::thread([this, behaviour] {
                // Serves one connection at a time: the next accept comes only after logIn has
                // returned. The loop ends when accept fails, which the destructor brings about.
                for (int connection; (connection = ::accept(listener_, nullptr, nullptr)) >= 0;)
                    if (behaviour == HangsUp)
                        ::close(connection);
                    else
                        logIn(connection);
            });
        // Connections that nobody accepts, until the queue takes no more.
        while (behaviour == Full && fillers_.size() < 1000) {
            // Non-blocking, because connecting to a full queue would otherwise wait for a place;
            // this way it fails at once with EAGAIN, the sign that the queue is full.
            const int filler = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
            // Stored before the connect, so that the destructor also closes the socket that was
            // turned away.
            fillers_.push_back(filler);
            if (::connect(filler, reinterpret_cast<const sockaddr *>(&address), length) != 0) {
                QCOMPARE(errno, EAGAIN);
                break;
            }
        }
    }
    ~FakeBus()
    {
        ::shutdown(listener_, SHUT_RDWR); // ends a waiting accept
        // Only HangsUp and LoginOnly start a thread. It is joined before any descriptor is closed,
        // since it still uses the listener and adds to held_ until it ends.
        if (server_.joinable())
            server_.join();
        ::close(listener_);
        for (const int filler : fillers_)
            ::close(filler);
        for (const int connection : held_)
            ::close(connection);
    }

private:
    // Answers each line of the login as a bus does, up to BEGIN; then the connection is held.
    void logIn(int connection)
    {
        // Recorded before the first read, so the connection stays open however the login ends, and
        // is closed with the bus.
        held_.push_back(connection);
        // Collects what arrives across reads, because a line may come in pieces and several lines
        // may come in one read; only complete lines are taken off the front.
        QByteArray lines;
        char chunk[256];
        for (ssize_t got; (got = ::read(connection, chunk, sizeof chunk)) > 0;) {
            lines.append(chunk, got);
            for (qsizetype end; (end = lines.indexOf("\r\n")) >= 0; lines.remove(0, end + 2)) {
                const QByteArray line = lines.left(end);
                if (line.startsWith("BEGIN"))
                    return;
                // What dbus-daemon answers: EXTERNAL without the user's number asks for it
                // as DATA, which the client then sends, empty.
                const QByteArray answer =
                    line.startsWith("NEGOTIATE_UNIX_FD") ? "AGREE_UNIX_FD\r\n"
                    : line.endsWith("AUTH EXTERNAL")     ? "DATA\r\n"
                    : line.startsWith("DATA") || line.contains("AUTH EXTERNAL ")
                        ? "OK 0123456789abcdef0123456789abcdef\r\n"
                        : "REJECTED EXTERNAL\r\n";
                (void)!::write(connection, answer.constData(), std::size_t(answer.size()));
            }
        }
    }

    int listener_ = -1;
    std::thread server_;
    std::vector<int> fillers_;
    std::vector<int> held_;
};

// Debian's bus daemon on an address of its own.
class LiveBus {
public:
    explicit LiveBus(const QByteArray &listen)
    {
        config_.open();
        QFile shared(QStringLiteral(QUILLBEACON_BUS_CONFIG)); // the system tests' too
        shared.open(QIODevice::ReadOnly);
        config_.write(shared.readAll().replace("@TYPE@", "session").replace("@LISTEN@", listen));
        config_.flush();
        daemon_.start("dbus-daemon", {"--config-file=" + config_.fileName(), "--nofork",
                                      "--nopidfile", "--print-address=1"});
        QVERIFY2(daemon_.waitForReadyRead(5000), "dbus-daemon did not start");
    }
    ~LiveBus()
    {
        daemon_.kill();
        daemon_.waitForFinished();
    }

private:
    QTemporaryFile config_;
    QProcess daemon_;
};

struct Answered {
    BusAnswer answer;
    std::chrono::milliseconds after;
};

// Measured on the steady clock, which setting the system time does not disturb. The cast drops
// fractions, so 250.9 ms counts as 250.
Answered probe(const QByteArray &address, std::chrono::milliseconds bound)
{
    const auto started = std::chrono::steady_clock::now();
    const BusAnswer answer = probeBus(address.toStdString(), Deadline::in(bound));
    return {answer, std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now() - started)};
}

// The greeting on a thread of its own, waited for at most `wait`: on a greeting that does not
// keep its bound, the test fails instead of hanging.
std::optional<bool> greetingWithin(const QByteArray &address, std::chrono::milliseconds wait)
{
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", address);
    // Shared with the thread, which may still be running after a timeout has ended this function;
    // its late set_value then still has a promise to write to.
    auto answer = std::make_shared<std::promise<bool>>();
    std::future<bool> answered = answer->get_future();
    // Detached, because joining would wait for the very greeting that may never end. The address
    // is set before the thread starts, so the greeting sees it.
    std::thread([answer] { answer->set_value(systemBusAnswers()); }).detach();
    if (answered.wait_for(wait) != std::future_status::ready)
        return std::nullopt;
    return answered.get();
}

constexpr std::chrono::milliseconds ProbeBound(100); // the program's own
constexpr std::chrono::milliseconds Slack(150);      // a busy machine's lateness

} // namespace

// Lets BusAnswer be a column of a data table; it has to stand outside the unnamed namespace and
// ahead of the first use.
Q_DECLARE_METATYPE(BusAnswer)

class SessionBusProbeTest : public QObject {
    Q_OBJECT
private slots:
    void answers_data();
    void answers();
    void addressesOfOtherKindsAreNotTested_data();
    void addressesOfOtherKindsAreNotTested();
    void defaultAddressIsTheUsersSocketInTheRuntimeDirectory();
    void aHungBusIsReplacedByNone();
    void systemBusGreetingKeepsItsBound_data();
    void systemBusGreetingKeepsItsBound();
};

void SessionBusProbeTest::answers_data()
{
    // -1: a live bus daemon; otherwise how the fake bus fails.
    QTest::addColumn<int>("behaviour");
    // {bus}: the bus (a socket file or an abstract name), {missing}: a socket not there
    QTest::addColumn<QString>("address");
    QTest::addColumn<BusAnswer>("answer");
    QTest::newRow("answers") << -1 << "unix:path={bus}" << BusAnswer::Answers;
    QTest::newRow("abstract name") << -1 << "unix:abstract={bus}" << BusAnswer::Answers;
    QTest::newRow("never answers")
        << int(FakeBus::Silent) << "unix:path={bus}" << BusAnswer::NoAnswer;
    QTest::newRow("queue of connections full")
        << int(FakeBus::Full) << "unix:path={bus}" << BusAnswer::NoAnswer;
    QTest::newRow("logs in, then answers nothing")
        << int(FakeBus::LoginOnly) << "unix:path={bus}" << BusAnswer::NoAnswer;
    QTest::newRow("hangs up") << int(FakeBus::HangsUp) << "unix:path={bus}"
                              << BusAnswer::Unreachable;
    // A live daemon does run here, but at {bus}, which the address does not mention, so it must
    // not be found.
    QTest::newRow("nothing listens") << -1 << "unix:path={missing}" << BusAnswer::Unreachable;
    // A missing socket does not settle the result: the probe goes on to the next address, and that
    // one decides.
    QTest::newRow("the first address missing, the next one hung")
        << int(FakeBus::Silent) << "unix:path={missing};unix:path={bus}" << BusAnswer::NoAnswer;
    QTest::newRow("the first address missing, the next one full")
        << int(FakeBus::Full) << "unix:path={missing};unix:path={bus}" << BusAnswer::NoAnswer;
    QTest::newRow("the first address answering, the next one missing")
        << -1 << "unix:path={bus};unix:path={missing}" << BusAnswer::Answers;
}

void SessionBusProbeTest::answers()
{
    QFETCH(int, behaviour);
    QFETCH(QString, address);
    QFETCH(BusAnswer, answer);
    // Declared before the buses, so it is destroyed after them and the directory outlives their
    // sockets.
    QTemporaryDir dir;
    // A comma must be escaped in an address, and is read back as one.
    const QByteArray path = dir.filePath("a,bus").toLocal8Bit();
    const QString escaped = QString::fromLocal8Bit(path).replace(",", "%2c");
    const bool abstract = address.startsWith("unix:abstract=");
    std::optional<FakeBus> fake;
    std::optional<LiveBus> live;
    if (behaviour >= 0)
        fake.emplace(FakeBus::Behaviour(behaviour), path);
    else
        live.emplace((abstract ? "unix:abstract=" : "unix:path=") + escaped.toLocal8Bit());
    // With the directory /tmp/d, "unix:path={bus}" becomes "unix:path=/tmp/d/a%2cbus". The fake
    // bus binds the plain /tmp/d/a,bus, so the probe reaches it only if it undoes the escape.
    address.replace("{bus}", escaped).replace("{missing}", dir.filePath("missing"));
    const Answered answered = probe(address.toLocal8Bit(), ProbeBound);
    qInfo("probe %s after %lld ms", QTest::currentDataTag(), qint64(answered.after.count()));
    QCOMPARE(answered.answer, answer);
    // The limit is 100 + 150 = 250 ms, and it holds for the whole list of addresses, not for each
    // one.
    QVERIFY2(answered.after <= ProbeBound + Slack,
             qPrintable(QString("answered after %1 ms").arg(answered.after.count())));
}

void SessionBusProbeTest::addressesOfOtherKindsAreNotTested_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("autolaunch") << QByteArray("autolaunch:");
    QTest::newRow("a directory to listen in") << QByteArray("unix:tmpdir=/tmp");
    // An escape is a percent sign and two hex digits; here the second digit is absent.
    QTest::newRow("malformed escape") << QByteArray("unix:path=/tmp/x%4");
}

void SessionBusProbeTest::addressesOfOtherKindsAreNotTested()
{
    QFETCH(QByteArray, address);
    QCOMPARE(probe(address, ProbeBound).answer, BusAnswer::Untested);
}

void SessionBusProbeTest::defaultAddressIsTheUsersSocketInTheRuntimeDirectory()
{
    QTemporaryDir dir;
    const QByteArray runtime = dir.filePath("run time").toLocal8Bit();
    QVERIFY(QDir().mkdir(QString::fromLocal8Bit(runtime)));
    // With this variable unset, the address has to come from the runtime directory.
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime);
    QCOMPARE(sessionBusAddress(), std::string()); // no socket there: libdbus starts a bus
    // The space checks the escaping: /tmp/d/run time gives "unix:path=/tmp/d/run%20time/bus". The
    // copy is needed because replace changes the array it is called on.
    const QByteArray expected = "unix:path=" + QByteArray(runtime).replace(" ", "%20") + "/bus";
    LiveBus bus(expected);
    QCOMPARE(QByteArray::fromStdString(sessionBusAddress()), expected);
    QCOMPARE(probe(expected, ProbeBound).answer, BusAnswer::Answers);
}

void SessionBusProbeTest::aHungBusIsReplacedByNone()
{
    QTemporaryDir dir;
    const QByteArray answering = dir.filePath("answering").toLocal8Bit();
    const QByteArray hung = dir.filePath("hung").toLocal8Bit();
    const QByteArray full = dir.filePath("full").toLocal8Bit();
    LiveBus live("unix:path=" + answering);
    FakeBus silent(FakeBus::Silent, hung);
    FakeBus queueFull(FakeBus::Full, full);
    for (const QByteArray &path : {answering, hung, full}) {
        // Set afresh in each pass, since the pass before may have left "disabled:" there.
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
        avoidHungSessionBus(ProbeBound);
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                 path == answering ? "unix:path=" + path : QByteArray("disabled:"));
    }
}

void SessionBusProbeTest::systemBusGreetingKeepsItsBound_data()
{
    QTest::addColumn<int>("behaviour"); // -1: a live bus daemon, -2: nothing listens
    QTest::addColumn<bool>("answers");
    QTest::newRow("live") << -1 << true;
    // With -2 neither bus is created, so no socket exists at the path.
    QTest::newRow("nothing listens") << -2 << false;
    QTest::newRow("never answers") << int(FakeBus::Silent) << false;
    QTest::newRow("queue of connections full") << int(FakeBus::Full) << false;
    QTest::newRow("logs in, then answers nothing") << int(FakeBus::LoginOnly) << false;
}

// Whatever the bus does, the greeting ends by its bound of 5 s.
void SessionBusProbeTest::systemBusGreetingKeepsItsBound()
{
    QFETCH(int, behaviour);
    QFETCH(bool, answers);
    QTemporaryDir dir;
    const QByteArray path = dir.filePath("system_bus_socket").toLocal8Bit();
    std::optional<FakeBus> fake;
    std::optional<LiveBus> live;
    if (behaviour >= 0)
        fake.emplace(FakeBus::Behaviour(behaviour), path);
    else if (behaviour == -1)
        live.emplace("unix:path=" + path);
    // Started once the bus is up, so that the daemon's own start is not counted against the
    // greeting.
    QElapsedTimer clock;
    clock.start();
    const std::optional<bool> answered =
        greetingWithin("unix:path=" + path, std::chrono::milliseconds(7000));
    const qint64 after = clock.elapsed();
    qInfo("greeting %s after %lld ms", QTest::currentDataTag(), after);
    QVERIFY2(answered, "the greeting did not end within 7 s");
    QCOMPARE(*answered, answers);
    QVERIFY2(after <= 5000 + Slack.count(), qPrintable(QString("ended after %1 ms").arg(after)));
}

// Runs the tests with a core application only, so no display is needed.
QTEST_GUILESS_MAIN(SessionBusProbeTest)
#include "SessionBusProbeTest.moc"
