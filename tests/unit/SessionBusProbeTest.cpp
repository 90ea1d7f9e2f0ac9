#include "platform/SessionBusProbe.h"

#include <QtTest>
#include <cstring>
#include <sys/socket.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// A listening socket that plays a bus: it answers the first line of a login as a bus daemon does,
// never answers (the kernel takes the connection all the same), or hangs up at once.
class FakeBus {
public:
    enum Behaviour { Answers, Silent, HangsUp };

    FakeBus(Behaviour behaviour, const QByteArray &path, bool abstract = false)
    {
        listener_ = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_un address{};
        address.sun_family = AF_UNIX;
        const std::size_t offset = abstract ? 1 : 0;
        std::memcpy(address.sun_path + offset, path.constData(), std::size_t(path.size()));
        const auto length =
            socklen_t(offsetof(sockaddr_un, sun_path) + offset + std::size_t(path.size()));
        QVERIFY(::bind(listener_, reinterpret_cast<sockaddr *>(&address), length) == 0);
        QVERIFY(::listen(listener_, 8) == 0);
        if (behaviour != Silent)
            server_ = std::thread([this, behaviour] { serve(behaviour); });
    }
    ~FakeBus()
    {
        ::shutdown(listener_, SHUT_RDWR); // ends a waiting accept
        if (server_.joinable())
            server_.join();
        ::close(listener_);
    }

private:
    void serve(Behaviour behaviour)
    {
        const int connection = ::accept(listener_, nullptr, nullptr);
        if (connection < 0)
            return;
        if (behaviour == Answers) {
            QByteArray line;
            char chunk[64];
            ssize_t got;
            while (!line.contains("\r\n") && (got = ::read(connection, chunk, sizeof chunk)) > 0)
                line.append(chunk, got);
            if (line == QByteArray("\0AUTH\r\n", 7)) {
                const char answer[] = "REJECTED EXTERNAL ANONYMOUS\r\n";
                (void)!::write(connection, answer, sizeof answer - 1);
            }
        }
        ::close(connection);
    }

    int listener_ = -1;
    std::thread server_;
};

BusAnswer probe(const QByteArray &address)
{
    return probeBus(address.toStdString(),
                    std::chrono::steady_clock::now() + std::chrono::milliseconds(200));
}

} // namespace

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
};

void SessionBusProbeTest::answers_data()
{
    QTest::addColumn<int>("behaviour");
    // {bus}: the fake bus (a socket file or an abstract name), {missing}: a socket not there
    QTest::addColumn<QString>("address");
    QTest::addColumn<BusAnswer>("answer");
    QTest::newRow("answers") << int(FakeBus::Answers) << "unix:path={bus}" << BusAnswer::Answers;
    QTest::newRow("answers, with a guid")
        << int(FakeBus::Answers) << "unix:path={bus},guid=0123456789abcdef" << BusAnswer::Answers;
    QTest::newRow("never answers")
        << int(FakeBus::Silent) << "unix:path={bus}" << BusAnswer::NoAnswer;
    QTest::newRow("hangs up") << int(FakeBus::HangsUp) << "unix:path={bus}"
                              << BusAnswer::Unreachable;
    QTest::newRow("nothing listens")
        << int(FakeBus::Answers) << "unix:path={missing}" << BusAnswer::Unreachable;
    QTest::newRow("the first address missing, the next one hung")
        << int(FakeBus::Silent) << "unix:path={missing};unix:path={bus}" << BusAnswer::NoAnswer;
    QTest::newRow("the first address answering, the next one missing")
        << int(FakeBus::Answers) << "unix:path={bus};unix:path={missing}" << BusAnswer::Answers;
    QTest::newRow("abstract name")
        << int(FakeBus::Answers) << "unix:abstract={bus}" << BusAnswer::Answers;
}

void SessionBusProbeTest::answers()
{
    QFETCH(int, behaviour);
    QFETCH(QString, address);
    QFETCH(BusAnswer, answer);
    QTemporaryDir dir;
    // A comma must be escaped in an address, and is read back as one.
    const QByteArray path = dir.filePath("a,bus").toLocal8Bit();
    FakeBus bus(FakeBus::Behaviour(behaviour), path, address.startsWith("unix:abstract="));
    const QString escaped = QString::fromLocal8Bit(path).replace(",", "%2c");
    address.replace("{bus}", escaped).replace("{missing}", dir.filePath("missing"));
    QCOMPARE(probe(address.toLocal8Bit()), answer);
}

void SessionBusProbeTest::addressesOfOtherKindsAreNotTested_data()
{
    QTest::addColumn<QByteArray>("address");
    QTest::newRow("autolaunch") << QByteArray("autolaunch:");
    QTest::newRow("tcp") << QByteArray("tcp:host=127.0.0.1,port=1");
    QTest::newRow("a directory to listen in") << QByteArray("unix:tmpdir=/tmp");
    QTest::newRow("malformed escape") << QByteArray("unix:path=/tmp/x%4");
}

void SessionBusProbeTest::addressesOfOtherKindsAreNotTested()
{
    QFETCH(QByteArray, address);
    QCOMPARE(probe(address), BusAnswer::Untested);
}

void SessionBusProbeTest::defaultAddressIsTheUsersSocketInTheRuntimeDirectory()
{
    QTemporaryDir dir;
    const QByteArray runtime = dir.filePath("run time").toLocal8Bit();
    QVERIFY(QDir().mkdir(QString::fromLocal8Bit(runtime)));
    qunsetenv("DBUS_SESSION_BUS_ADDRESS");
    qputenv("XDG_RUNTIME_DIR", runtime);
    QCOMPARE(sessionBusAddress(), std::string()); // no socket there: libdbus starts a bus
    FakeBus bus(FakeBus::Answers, runtime + "/bus");
    QCOMPARE(QByteArray::fromStdString(sessionBusAddress()),
             "unix:path=" + QByteArray(runtime).replace(" ", "%20") + "/bus");
    QCOMPARE(probeBus(sessionBusAddress(),
                      std::chrono::steady_clock::now() + std::chrono::milliseconds(200)),
             BusAnswer::Answers);
}

void SessionBusProbeTest::aHungBusIsReplacedByNone()
{
    QTemporaryDir dir;
    const QByteArray answering = dir.filePath("answering").toLocal8Bit();
    const QByteArray hung = dir.filePath("hung").toLocal8Bit();
    FakeBus live(FakeBus::Answers, answering);
    FakeBus silent(FakeBus::Silent, hung);
    for (const QByteArray &path : {answering, hung}) {
        qputenv("DBUS_SESSION_BUS_ADDRESS", "unix:path=" + path);
        avoidHungSessionBus(std::chrono::milliseconds(200));
        QCOMPARE(qgetenv("DBUS_SESSION_BUS_ADDRESS"),
                 path == hung ? QByteArray("disabled:") : "unix:path=" + path);
    }
}

QTEST_GUILESS_MAIN(SessionBusProbeTest)
#include "SessionBusProbeTest.moc"
