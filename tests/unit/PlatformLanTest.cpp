#include "platform/lan/AvahiConnection.h"
#include "platform/lan/AvahiNetwork.h"
#include "platform/lan/DnsName.h"

#include <QtTest>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

class PlatformLanTest : public QObject {
    Q_OBJECT
private slots:
    void avahiBehindABusThatNeverAnswersHoldsUpNobody();
    void hostNamedByAService_data();
    void hostNamedByAService();
    void avahiNamesAsTheirUsersReadThem_data();
    void avahiNamesAsTheirUsersReadThem();
};

// A bus socket that takes connections (the kernel does, into its backlog) and never answers.
void PlatformLanTest::avahiBehindABusThatNeverAnswersHoldsUpNobody()
{
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QByteArray path = QFile::encodeName(directory.filePath("bus"));
    const int bus = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.constData(), std::size_t(path.size()));
    QCOMPARE(::bind(bus, reinterpret_cast<sockaddr *>(&address), sizeof address), 0);
    QCOMPARE(::listen(bus, 16), 0);
    const QByteArray before = qgetenv("DBUS_SYSTEM_BUS_ADDRESS");
    qputenv("DBUS_SYSTEM_BUS_ADDRESS", "unix:path=" + path);

    AvahiConnection avahi;
    avahi.announce(QStringLiteral("_quillbeacon._udp"), 7);
    auto start = Clock::now();
    QCOMPARE(avahi.domains(start + 1s), QStringList{}); // waits for the connection, not longer
    QVERIFY(Clock::now() - start < 1500ms);
    start = Clock::now(); // still stuck: later questions get nothing at once
    QCOMPARE(avahi.resolveHostName(QStringLiteral("nobody.local"), start + 3s), std::nullopt);
    QVERIFY(
        avahi.computers(QStringLiteral("local"), {QStringLiteral("_workstation._tcp")}, start + 3s)
            .empty());
    avahi.close();
    QVERIFY(Clock::now() - start < 500ms);

    qputenv("DBUS_SYSTEM_BUS_ADDRESS", before);
    ::close(bus);
}

void PlatformLanTest::hostNamedByAService_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("domain");
    QTest::addColumn<QString>("host"); // empty: the service must be resolved
    const QString ours = QStringLiteral("_quillbeacon._udp");
    const QString workstation = QStringLiteral("_workstation._tcp");
    QTest::newRow("ours") << "qb-7" << ours << "local"
                          << "qb-7.local";
    QTest::newRow("ours, any case") << "Office-PC2"
                                    << "_QuillBeacon._UDP"
                                    << "Local"
                                    << "Office-PC2.Local";
    QTest::newRow("workstation") << "qb-7 [be:a6:12:2f:fc:5a]" << workstation << "local"
                                 << "qb-7.local";
    QTest::newRow("renamed after a collision") << "qb-7 #2" << ours << "local"
                                               << "";
    QTest::newRow("workstation renamed") << "qb-7 [be:a6:12:2f:fc:5a] #2" << workstation << "local"
                                         << "";
    QTest::newRow("workstation without its address") << "qb-7" << workstation << "local"
                                                     << "";
    QTest::newRow("workstation, not an address") << "qb-7 [printer]" << workstation << "local"
                                                 << "";
    QTest::newRow("words") << "Front desk" << ours << "local"
                           << "";
    QTest::newRow("a dot") << "qb.office" << ours << "local"
                           << "";
    QTest::newRow("hyphen first") << "-qb" << ours << "local"
                                  << "";
    QTest::newRow("hyphen last") << "qb-" << ours << "local"
                                 << "";
    QTest::newRow("beyond ASCII") << QString::fromUtf8("辦公室") << ours << "local"
                                  << "";
    QTest::newRow("63 characters")
        << QString(63, u'a') << ours << "local" << QString(63, u'a') + ".local";
    QTest::newRow("64 characters") << QString(64, u'a') << ours << "local"
                                   << "";
    QTest::newRow("empty") << "" << ours << "local"
                           << "";
    QTest::newRow("another type") << "qb-7"
                                  << "_http._tcp"
                                  << "local"
                                  << "";
    QTest::newRow("another domain") << "qb-7" << ours << "example.org"
                                    << "";
}

void PlatformLanTest::hostNamedByAService()
{
    QFETCH(QString, service);
    QFETCH(QString, type);
    QFETCH(QString, domain);
    QFETCH(QString, host);
    QCOMPARE(AvahiNetwork::hostNamedBy(service, type, domain).value_or(QString()), host);
}

void PlatformLanTest::avahiNamesAsTheirUsersReadThem_data()
{
    QTest::addColumn<QByteArray>("escaped");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("label"); // the same, read as one label
    QTest::newRow("UTF-8") << QByteArray(R"(B\195\188ro-Rechner.local)")
                           << QString::fromUtf8("Büro-Rechner.local")
                           << QString::fromUtf8("Büro-Rechner.local");
    QTest::newRow("CJK") << QByteArray(R"(\233\155\187\232\133\166)")
                         << QString::fromUtf8("電腦") << QString::fromUtf8("電腦");
    QTest::newRow("plain") << QByteArray("copy-b.local") << "copy-b.local"
                           << "copy-b.local";
    // A dot or a backslash inside a label keeps its escape in a name, whichever way it came.
    QTest::newRow("dot in a label") << QByteArray(R"(a\.b.local)") << R"(a\.b.local)"
                                    << "a.b.local";
    QTest::newRow("dot as digits") << QByteArray(R"(a\046b.local)") << R"(a\.b.local)"
                                   << "a.b.local";
    QTest::newRow("backslash") << QByteArray(R"(a\\b)") << R"(a\\b)" << R"(a\b)";
    QTest::newRow("other escaped character") << QByteArray(R"(a\ b)") << "a b" << "a b";
    // What is not an escape stays as it came.
    QTest::newRow("beyond a byte") << QByteArray(R"(a\999)") << "a999" << "a999";
    QTest::newRow("short") << QByteArray(R"(a\19)") << "a19" << "a19";
    QTest::newRow("trailing backslash") << QByteArray(R"(a\)") << R"(a\)" << R"(a\)";
    QTest::newRow("not UTF-8") << QByteArray(R"(a\255)") << QString::fromUtf8("a\xef\xbf\xbd")
                               << QString::fromUtf8("a\xef\xbf\xbd");
}

void PlatformLanTest::avahiNamesAsTheirUsersReadThem()
{
    QFETCH(QByteArray, escaped);
    QFETCH(QString, name);
    QFETCH(QString, label);
    QCOMPARE(unescapedDnsName(escaped), name);
    QCOMPARE(unescapedDnsLabel(escaped), label);
}

QTEST_GUILESS_MAIN(PlatformLanTest)
#include "PlatformLanTest.moc"
