/*
 * Checks small platform helpers against fixed inputs: the history of addresses and its file, text
 * in the locale's character set, titles and error texts, host names taken from services, typed
 * addresses, and a system bus that never replies. A slot ending in _data fills a table and its
 * namesake runs once for each row, fetching columns by the names they were added under, so names
 * and types have to agree on both sides. The object holds no state; tests that need files use
 * temporary directories, and the bus test also changes an environment variable that it puts back
 * at its end.
 */
#include "platform/desktop/Dialogs.h"
#include "platform/lan/AvahiConnection.h"
#include "platform/lan/AvahiNetwork.h"
#include "platform/net/AddressHistory.h"
#include "platform/net/AtomicFileWrite.h"
#include "platform/net/Ipv4.h"
#include "platform/text/LocaleCodec.h"

#include <QtTest>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

class PlatformTest : public QObject {
    Q_OBJECT
private slots:
    void addressHistory_data();
    void addressHistory();
    void addressHistoryKeepsTheNewest25();
    void historyFileText();
    void writeReplacesALinkInsteadOfFollowingIt();
    void writeFailureIsReportedAndLeavesNothing();
    void localeText_data();
    void localeText();
    void localeBytes_data();
    void localeBytes();
    void applicationTitle_data();
    void applicationTitle();
    void errorBoxText_data();
    void errorBoxText();
    void avahiBehindABusThatNeverAnswersHoldsUpNobody();
    void hostNamedByAService_data();
    void hostNamedByAService();
    void hostTextForms_data();
    void hostTextForms();
};

void PlatformTest::addressHistory_data()
{
    QTest::addColumn<QStringList>("observed");
    QTest::addColumn<QStringList>("written");
    QTest::newRow("never refreshed") << QStringList() << QStringList();
    QTest::newRow("on line to the end")
        << QStringList{"10.0.0.1", "10.0.0.1"} << QStringList{"10.0.0.1"};
    // The empty string and the loopback address both count as being off line, so neither becomes
    // an entry.
    QTest::newRow("never on line") << QStringList{"", "127.0.0.1"} << QStringList();
    QTest::newRow("off line and back")
        << QStringList{"10.0.0.1", "", "10.0.0.1"} << QStringList{"10.0.0.1"};
    QTest::newRow("off line to loopback, back with another")
        << QStringList{"10.0.0.1", "127.0.0.1", "10.0.0.2"} << QStringList{"10.0.0.1", "10.0.0.2"};
    QTest::newRow("off line at the end")
        << QStringList{"10.0.0.1", "10.0.0.2", ""} << QStringList{"10.0.0.2"};
}

void PlatformTest::addressHistory()
{
    QFETCH(QStringList, observed);
    QFETCH(QStringList, written);
    AddressHistory history;
    for (const QString &address : observed)
        history.observe(address);
    // entriesAtExit adds the address still held, which is why a run that ends on line has an entry
    // without ever going off line.
    QCOMPARE(history.entriesAtExit(), written);
}

void PlatformTest::addressHistoryKeepsTheNewest25()
{
    AddressHistory history;
    for (int i = 1; i <= 30; ++i) {
        // The empty observation after each address makes it a finished entry; without it the next
        // address would just take its place, as in the last row of the table above.
        history.observe(QStringLiteral("10.0.0.%1").arg(i));
        history.observe(QString());
    }
    const QStringList entries = history.entriesAtExit();
    QCOMPARE(entries.size(), AddressHistory::MaxEntries);
    QCOMPARE(entries.first(), "10.0.0.6");
    QCOMPARE(entries.last(), "10.0.0.30");
}

void PlatformTest::historyFileText()
{
    // The global scope operator is needed because the test slot of the same name hides the
    // function inside this class.
    QCOMPARE(::historyFileText({}), QByteArray());
    QCOMPARE(::historyFileText({"10.0.0.1", "10.0.0.2"}), QByteArray("10.0.0.1\r\n10.0.0.2\r\n"));
}

void PlatformTest::writeReplacesALinkInsteadOfFollowingIt()
{
    QTemporaryDir dir;
    const QString target = dir.filePath("target");
    const QString history = dir.filePath("iphist.dat");
    QFile file(target);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("keep");
    file.close();
    QVERIFY(QFile::link(target, history));

    // An empty string means success. The link must be replaced by a new file; opening it for
    // writing would have emptied the target, whose text is read back below.
    QCOMPARE(writeFileReplacing(history, "10.0.0.1\r\n"), QString());

    QVERIFY(!QFileInfo(history).isSymLink());
    QFile written(history);
    QVERIFY(written.open(QIODevice::ReadOnly));
    QCOMPARE(written.readAll(), QByteArray("10.0.0.1\r\n"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("keep"));
    // The target and the history are the two; a temporary file left visible in the directory would
    // make three.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::System).size(), 2);
}

void PlatformTest::writeFailureIsReportedAndLeavesNothing()
{
    QTemporaryDir dir;
    const QString history = dir.filePath("iphist.dat");
    QVERIFY(QDir(dir.path()).mkdir("iphist.dat")); // rename over a directory fails
    const QString error = writeFileReplacing(history, "10.0.0.1\r\n");
    QVERIFY(error.startsWith("Could not write " + history));
    QCOMPARE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
             QStringList{"iphist.dat"});
    QVERIFY(!writeFileReplacing(dir.filePath("missing/iphist.dat"), {}).isEmpty());
}

// Rows for decoding with an optional second character set. The locale's set is tried first, the
// fallback is used when the whole text is valid there, and otherwise the locale's set decides,
// with replacement characters for what it cannot read.
void PlatformTest::localeText_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QByteArray>("fallback"); // empty: none
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("text");
    const QString replacement(QChar::ReplacementCharacter);
    const QByteArray none;
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << none << QByteArray("h\xc3\xa9 \xe4\xb8\xad")
                           << QString::fromUtf8("hé 中");
    // The literal is split after \xff because a hexadecimal escape takes in all hex digits that
    // follow, and b is one.
    QTest::newRow("UTF-8, invalid byte inside") << QByteArray("UTF-8") << none
                                                << QByteArray("a\xff"
                                                              "b")
                                                << "a" + replacement + "b";
    // One replacement for each byte of the unfinished sequence, two here, not one for the sequence
    // as a whole.
    QTest::newRow("UTF-8, sequence cut at the end")
        << QByteArray("UTF-8") << none << QByteArray("a\xe4\xb8")
        << "a" + replacement + replacement;
    QTest::newRow("UTF-8, beyond the BMP")
        << QByteArray("UTF-8") << none << QByteArray("\xf0\x9f\x98\x80") << QString::fromUtf8("😀");
    QTest::newRow("Big5") << QByteArray("BIG5") << none << QByteArray("\xa4\xa4")
                          << QString::fromUtf8("中");
    QTest::newRow("Latin-1") << QByteArray("ISO-8859-1") << none << QByteArray("\xe9") << "é";
    // ANSI_X3.4-1968 is the name glibc gives to plain ASCII, where bytes from 0x80 up mean
    // nothing, so each of the two becomes a replacement.
    QTest::newRow("ASCII, high bytes") << QByteArray("ANSI_X3.4-1968") << none
                                       << QByteArray("\x80\xff") << replacement + replacement;
    QTest::newRow("empty") << QByteArray("UTF-8") << none << QByteArray() << QString();
    // What is not valid in the locale's set is read in the fallback, if it is valid there.
    QTest::newRow("UTF-8 locale, Big5 body")
        << QByteArray("UTF-8") << QByteArray("CP950") << QByteArray("\xa4\xa4\xa4\xe5")
        << QString::fromUtf8("中文");
    // c3 a9 is é in UTF-8 and 矇 in Big5, so the bytes alone cannot settle it; the locale's set
    // comes first. The row for a Big5 locale below reads the same bytes the other way.
    QTest::newRow("UTF-8 locale, valid UTF-8 that Big5 would read too")
        << QByteArray("UTF-8") << QByteArray("CP950") << QByteArray("\xc3\xa9") << "é";
    // 0x81 is undefined in CP1252, so the fallback fails on the last byte and is dropped for the
    // whole text: é still comes from the UTF-8 reading, not as two CP1252 characters.
    QTest::newRow("UTF-8 locale, invalid in both: replaced as UTF-8")
        << QByteArray("UTF-8") << QByteArray("CP1252") << QByteArray("\xc3\xa9\x81")
        << "é" + replacement;
    // The UTF-8 bytes break the Big5 rules, as 0x9d, third here, cannot begin a Big5 character,
    // and so the fallback is taken.
    QTest::newRow("Big5 locale, UTF-8 body")
        << QByteArray("BIG5") << QByteArray("UTF-8") << QByteArray("\xe8\xac\x9d\xe4\xbd\xa0")
        << QString::fromUtf8("謝你");
    QTest::newRow("Big5 locale, valid Big5 that UTF-8 would read too")
        << QByteArray("BIG5") << QByteArray("UTF-8") << QByteArray("\xc3\xa9")
        << QString::fromUtf8("矇");
    QTest::newRow("Big5 locale, invalid in both: replaced as Big5")
        << QByteArray("BIG5") << QByteArray("UTF-8") << QByteArray("\xa4\xa4\xff")
        << QString::fromUtf8("中") + replacement;
}

void PlatformTest::localeText()
{
    QFETCH(QByteArray, charset);
    QFETCH(QByteArray, fallback);
    QFETCH(QByteArray, bytes);
    QFETCH(QString, text);
    // A null pointer, not an empty name, is how the codec is told that there is no second set.
    LocaleCodec codec(charset.constData(), fallback.isEmpty() ? nullptr : fallback.constData());
    QCOMPARE(codec.toText(bytes), text);
}

// Encoding is all or nothing: one character the set cannot carry leaves the bytes empty and is
// reported in unsendable, so a text is not sent with holes in it.
void PlatformTest::localeBytes_data()
{
    QTest::addColumn<QByteArray>("charset");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QList<char32_t>>("unsendable");
    QTest::newRow("UTF-8") << QByteArray("UTF-8") << QString::fromUtf8("a中😀")
                           << QByteArray("a\xe4\xb8\xad\xf0\x9f\x98\x80") << QList<char32_t>();
    QTest::newRow("Big5") << QByteArray("BIG5") << QString::fromUtf8("中x")
                          << QByteArray("\xa4\xa4x") << QList<char32_t>();
    QTest::newRow("GB18030 carries everything")
        << QByteArray("GB18030") << QString::fromUtf8("这😀é")
        << QByteArray("\xd5\xe2\x94\x39\xfc\x36\xa8\xa6") << QList<char32_t>();
    // 中 appears twice and is reported once, in the order of first appearance; é and the full stop
    // would fit Latin-1, but the bytes are empty all the same.
    QTest::newRow("not in Latin-1, each once")
        << QByteArray("ISO-8859-1") << QString::fromUtf8("é中😀.中") << QByteArray()
        << QList<char32_t>{U'中', U'😀'};
    // U+E0041 has no place in Latin-1, but a conversion that drops it can still report success, so
    // it has to be found in some way other than a failing call.
    QTest::newRow("a tag character, which iconv drops")
        << QByteArray("ISO-8859-1") << "x" + QString::fromUcs4(U"\U000E0041") << QByteArray()
        << QList<char32_t>{U'\U000E0041'};
    // A surrogate without its partner is no character and has no UTF-8 form, although a QString
    // can hold it; it is reported by its own code, the low one first as in the text.
    QTest::newRow("lone surrogates")
        << QByteArray("UTF-8") << QString(QChar(0xdc00)) + "x" + QChar(0xd800) << QByteArray()
        << QList<char32_t>{0xdc00, 0xd800};
}

void PlatformTest::localeBytes()
{
    QFETCH(QByteArray, charset);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    QFETCH(QList<char32_t>, unsendable);
    LocaleCodec codec(charset.constData());
    const LocaleCodec::Encoded encoded = codec.toBytes(text);
    QCOMPARE(encoded.unsendable, unsendable);
    QCOMPARE(encoded.bytes, bytes);
}

// The title ends before the first full stop, not the last: quill.beacon.x gives quill. Letters
// after the first are lowered, as QUILLBEACON shows, while the first stays as it is, so quill is
// not capitalised.
void PlatformTest::applicationTitle_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("title");
    QTest::newRow("plain") << "Quillbeacon"
                           << "Quillbeacon";
    QTest::newRow("upper case") << "QUILLBEACON.BIN"
                                << "Quillbeacon";
    QTest::newRow("first stop") << "quill.beacon.x"
                                << "quill";
}

void PlatformTest::applicationTitle()
{
    QFETCH(QString, file);
    QFETCH(QString, title);
    QCOMPARE(::applicationTitle(file), title);
}

// A full stop is added when the last character's code lies above that of the stop, 0x2e. A letter
// and a Chinese character do; ! is 0x21 and stays, as does a stop itself, and an empty message has
// no last character to look at.
void PlatformTest::errorBoxText_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("letter") << "in use"
                            << "in use.";
    QTest::newRow("full stop") << "in use."
                               << "in use.";
    QTest::newRow("below the stop") << "in use!"
                                    << "in use!";
    QTest::newRow("Chinese") << QString::fromUtf8("啟動失敗") << QString::fromUtf8("啟動失敗.");
    QTest::newRow("empty") << ""
                           << "";
}

void PlatformTest::errorBoxText()
{
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(::errorBoxText(message), shown);
}

// A bus socket that takes connections (the kernel does, into its backlog) and never answers.
void PlatformTest::avahiBehindABusThatNeverAnswersHoldsUpNobody()
{
    using Clock = std::chrono::steady_clock;
    using namespace std::chrono_literals;
    QTemporaryDir directory;
    QVERIFY(directory.isValid());
    const QByteArray path = QFile::encodeName(directory.filePath("bus"));
    // Listening without accepting: the kernel lets a client connect, and the client then waits for
    // a handshake reply that does not come.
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
    // Both calls and the close have to fit in the 500 ms checked below, although their deadlines
    // lie 3 s ahead.
    QCOMPARE(avahi.resolveHostName(QStringLiteral("nobody.local"), start + 3s), std::nullopt);
    QVERIFY(
        avahi.computers(QStringLiteral("local"), {QStringLiteral("_workstation._tcp")}, start + 3s)
            .empty());
    avahi.close();
    QVERIFY(Clock::now() - start < 500ms);

    qputenv("DBUS_SYSTEM_BUS_ADDRESS", before);
    ::close(bus);
}

void PlatformTest::hostNamedByAService_data()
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
    // The brackets have to hold a hardware address, as they do here, for the part before them to
    // count; [printer] below does not qualify.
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

void PlatformTest::hostNamedByAService()
{
    QFETCH(QString, service);
    QFETCH(QString, type);
    QFETCH(QString, domain);
    QFETCH(QString, host);
    QCOMPARE(AvahiNetwork::hostNamedBy(service, type, domain).value_or(QString()), host);
}

void PlatformTest::hostTextForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("form");
    QTest::addColumn<QString>("address"); // for an address
    const int address = int(HostForm::Address), name = int(HostForm::Name),
              numeric = int(HostForm::OtherNumericForm), ipv6 = int(HostForm::Ipv6Address);
    // Leading zeros are decimal: the C library would read these as octal, elsewhere.
    QTest::newRow("zeros") << "010.207.000.014" << address << "10.207.0.14";
    QTest::newRow("zeros, 8 and 9") << "192.168.001.010" << address << "192.168.1.10";
    QTest::newRow("many zeros") << "0000000010.0.0.1" << address << "10.0.0.1";
    QTest::newRow("plain") << "10.207.0.14" << address << "10.207.0.14";
    QTest::newRow("broadcast") << "255.255.255.255" << address << "255.255.255.255";
    QTest::newRow("zero") << "0.0.0.0" << address << "0.0.0.0";
    // What inet_aton takes besides, and what it would make of it.
    QTest::newRow("hexadecimal") << "0x0acf000e" << numeric << "";
    QTest::newRow("hexadecimal parts") << "0x0a.0xcf.0.0x0e" << numeric << "";
    QTest::newRow("two parts") << "10.1" << numeric << "";
    QTest::newRow("three parts") << "10.207.14" << numeric << "";
    // 181338126 is 0x0acf000e, the number behind 10.207.0.14. It is refused as an address all the
    // same, as four decimal parts are required.
    QTest::newRow("one number") << "181338126" << numeric << "";
    QTest::newRow("octal beyond 255") << "0300.0250.01.01" << numeric << "";
    QTest::newRow("a part beyond 255") << "10.207.0.256" << numeric << "";
    QTest::newRow("five parts") << "10.207.0.1.4" << numeric << "";
    QTest::newRow("empty part") << "10..0.1" << numeric << "";
    QTest::newRow("trailing dot") << "10.207.0.14." << numeric << "";
    QTest::newRow("bare hex prefix") << "0x" << numeric << "";
    QTest::newRow("IPv6 loopback") << "::1" << ipv6 << "";
    QTest::newRow("IPv6 unique local") << "fd00::14" << ipv6 << "";
    QTest::newRow("IPv6 with zone") << "fe80::1%eth0" << ipv6 << "";
    QTest::newRow("IPv6 bracketed") << "[fd00::14]" << ipv6 << "";
    QTest::newRow("IPv4-mapped") << "::ffff:10.207.0.14" << ipv6 << "";
    QTest::newRow("name") << "copy-b" << name << "";
    QTest::newRow("name with digits") << "10.207.example" << name << "";
    QTest::newRow("hex-looking name") << "cafe.example" << name << "";
    QTest::newRow("name and port") << "host:7" << name << "";
    // These digits are outside ASCII, so they do not count as numeric, though the text looks like
    // an address.
    QTest::newRow("full-width digits") << QString::fromUtf8("１０.０.０.１") << name << "";
    QTest::newRow("blank inside") << "10.0.0 .1" << name << "";
    QTest::newRow("empty") << "" << name << "";
}

void PlatformTest::hostTextForms()
{
    QFETCH(QString, text);
    QFETCH(int, form);
    QFETCH(QString, address);
    const HostTextForm found = hostTextForm(text);
    QCOMPARE(int(found.form), form);
    if (found.form == HostForm::Address)
        QCOMPARE(dottedAddress(found.address), address);
}

// A QCoreApplication is enough for these tests, so they run without a display. The moc file is
// included because a Q_OBJECT class defined in a source file needs its generated code compiled in
// the same unit.
QTEST_GUILESS_MAIN(PlatformTest)
#include "PlatformTest.moc"
