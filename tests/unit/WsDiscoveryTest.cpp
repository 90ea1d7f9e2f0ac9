// SPDX-License-Identifier: GPL-3.0-or-later
// The WS-Discovery messages as wsdd and wsdd2 send them (captured from the real daemons in
// data/wsd), the forms of a computer's name, and what a hostile peer may send instead.
#include "platform/lan/WsDiscovery.h"

#include "platform/lan/WsdHttp.h"
#include "platform/net/Ipv4.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTest>
#include <QXmlStreamReader>

using namespace wsd;

namespace {
// The identifiers of the questions that the captured answers answer.
const QString ProbeId = "urn:uuid:70c561ed-dd71-40f8-a15c-d7064d43ea6b";
// Each Resolve capture answers its own question, so there is one identifier for each daemon.
// ResolveWsddId also stands in wsdd2-resolve-junk.xml, where wsdd2 replied to the question meant
// for wsdd.
const QString ResolveWsddId = "urn:uuid:4104258d-7fea-4654-aed1-3e73e361758b";
const QString ResolveWsdd2Id = "urn:uuid:7794dc1f-65da-4ea1-9a04-9e7071683e2e";
const QString WsddEndpoint = "urn:uuid:11111111-2222-3333-4444-555555555555";
// The captured transport address holds the same digits without "urn:uuid:". Replacing this whole
// string therefore changes the endpoint of a message and leaves its transport address as it was,
// which several rows below count on.
const QString Wsdd2Endpoint = "urn:uuid:01234567-89ab-cdef-0123-456789abcdef";

// Reads a capture whole. The macro has to be a string literal, since it is joined to "/wsd/" at
// compile time. A file that cannot be opened ends the run through qFatal, so no test goes on with
// empty data.
QByteArray captured(const char *name)
{
    QFile file(QStringLiteral(QUILLBEACON_TEST_DATA "/wsd/") + QLatin1String(name));
    if (!file.open(QIODevice::ReadOnly))
        qFatal("no test data %s", name);
    return file.readAll();
}

// Cuts off the HTTP head; the 4 skips the blank line itself. Without a blank line indexOf gives -1
// and the result starts at byte 3, which is good enough for the damage test, where any bytes will
// do.
QByteArray body(const QByteArray &response)
{
    return response.mid(response.indexOf("\r\n\r\n") + 4);
}

// The argument has to be a valid dotted address, as the optional is read without a check.
std::uint32_t address(const char *dotted)
{
    return *parseDottedAddress(QLatin1String(dotted));
}
} // namespace

// The data tables keep values of these types in their columns and QFETCH takes them out by type,
// so Qt's meta-type system has to know them. The macro must stand outside any namespace.
Q_DECLARE_METATYPE(std::vector<Match>)
Q_DECLARE_METATYPE(std::optional<Computer>)
Q_DECLARE_METATYPE(std::optional<Target>)

class WsDiscoveryTest : public QObject {
    Q_OBJECT
private slots:
    // Most rows edit one point of an accepted capture, so that a refusal can only come from that
    // point. An empty expected list means that the message as a whole gives nothing. A replace
    // that finds no text changes nothing: if a capture is renewed, check that the edited strings
    // still occur in it, or a row expecting the plain result passes without testing its edit.
    void matches_data()
    {
        QTest::addColumn<QByteArray>("datagram");
        QTest::addColumn<bool>("probe");
        QTest::addColumn<QString>("relatesTo");
        QTest::addColumn<std::vector<Match>>("expected");
        const QByteArray wsddProbe = captured("wsdd-probe-match.xml");
        const QByteArray wsdd2Probe = captured("wsdd2-probe-match.xml");
        // What the untouched wsdd2 capture gives. The third member of Match stays at its default
        // here, and only the printer row expects it to be true.
        const std::vector<Match> wsdd2 = {
            {Wsdd2Endpoint, {"http://10.207.0.2:3702/01234567-89ab-cdef-0123-456789abcdef"}}};
        // An answer without a transport address is still a match, with an empty list: the endpoint
        // is what a later Resolve needs.
        QTest::newRow("wsdd: no transport address")
            << wsddProbe << true << ProbeId << std::vector<Match>{{WsddEndpoint, {}}};
        QTest::newRow("wsdd2: its transport address") << wsdd2Probe << true << ProbeId << wsdd2;
        // Types as a printer gives them; Windows's several transport addresses with slashes.
        QTest::newRow("a printer")
            << QByteArray(wsdd2Probe)
                   .replace("wsdp:Device pub:Computer", "wsdp:Device print:PrintDeviceType")
            << true << ProbeId << std::vector<Match>{{wsdd2[0].endpoint, wsdd2[0].xaddrs, true}};
        // The types are text, not element names, so the changed prefixes leave the XML well
        // formed. The match has to come out as with the usual prefixes, and not as a printer.
        QTest::newRow("a computer under another prefix")
            << QByteArray(wsdd2Probe).replace("wsdp:Device pub:Computer", "d:Device c:Computer")
            << true << ProbeId << wsdd2;
        // One element holds the transport addresses separated by spaces. They come out as separate
        // strings, in the order sent and with the zone "%12" kept.
        QTest::newRow("Windows: several transport addresses")
            << QByteArray(wsdd2Probe)
                   .replace("http://10.207.0.2:3702/01234567-89ab-cdef-0123-456789abcdef",
                            "http://[fe80::1%12]:5357/u/ http://10.207.0.2:5357/u/")
            << true << ProbeId
            << std::vector<Match>{
                   {Wsdd2Endpoint, {"http://[fe80::1%12]:5357/u/", "http://10.207.0.2:5357/u/"}}};
        QTest::newRow("wsdd's Resolve answered")
            << captured("wsdd-resolve-match.xml") << false << ResolveWsddId
            << std::vector<Match>{
                   {WsddEndpoint, {"http://10.207.0.1:5357/11111111-2222-3333-4444-555555555555"}}};
        QTest::newRow("wsdd2's Resolve answered")
            << captured("wsdd2-resolve-match.xml") << false << ResolveWsdd2Id << wsdd2;
        // wsdd2 answers wsdd's Resolve with itself: it parses, and names the wrong endpoint,
        // which the scan checks.
        QTest::newRow("wsdd2 answering another's Resolve")
            << captured("wsdd2-resolve-junk.xml") << false << ResolveWsddId << wsdd2;

        const std::vector<Match> none;
        // The message is good but relates to ProbeId, while the caller asks for answers to
        // ResolveWsddId.
        QTest::newRow("an answer to another question")
            << wsdd2Probe << true << ResolveWsddId << none;
        // The reverse case: the identifier fits, but the kind of message does not. Both have to
        // agree.
        QTest::newRow("a probe match read as a resolve match")
            << wsdd2Probe << false << ProbeId << none;
        // The first RelatesTo is still the right one. With two of them the message is refused
        // rather than one being picked.
        QTest::newRow("two RelatesTo")
            << QByteArray(wsdd2Probe)
                   .replace("</soap:Header>", "<wsa:RelatesTo>urn:x</wsa:RelatesTo></soap:Header>")
            << true << ProbeId << none;
        // Only the last 20 bytes go, where the closing tags are. A match that was read before that
        // point does not count unless the document parses to its end.
        QTest::newRow("cut short")
            << wsdd2Probe.left(wsdd2Probe.size() - 20) << true << ProbeId << none;
        // The pattern ends in the quote, so it hits the namespace declaration and not the action,
        // where the same address goes on with a slash.
        QTest::newRow("in another namespace")
            << QByteArray(wsdd2Probe).replace("2005/04/discovery\"", "2009/01/discovery\"") << true
            << ProbeId << none;
        const QByteArray declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>";
        // Puts a document type right after the XML declaration, the place where XML allows it, and
        // sets the endpoint. The declaration has to occur in the capture exactly as spelled above,
        // or nothing is inserted.
        const auto withDoctype = [&](const QByteArray &doctype, const QByteArray &endpoint) {
            return QByteArray(wsdd2Probe)
                .replace(declaration, declaration + doctype)
                .replace(Wsdd2Endpoint.toUtf8(), endpoint);
        };
        // The expansion would be just 4 times 10, so 40 characters. That is short for an endpoint,
        // so the row shows that declared entities are refused as such and not for the size they
        // grow to.
        QTest::newRow("entities declared and expanded")
            << withDoctype("<!DOCTYPE e [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;\">]>",
                           "&b;")
            << true << ProbeId << none;
        // No match may come out, so the text of a local file cannot turn up as an endpoint.
        QTest::newRow("an external entity")
            << withDoctype("<!DOCTYPE e [<!ENTITY x SYSTEM \"file:///etc/hostname\">]>", "&x;")
            << true << ProbeId << none;
        // The endpoint is replaced by itself, so the document type is the only change: it is
        // refused even when it declares nothing.
        QTest::newRow("a document type alone")
            << withDoctype("<!DOCTYPE soap:Envelope>", Wsdd2Endpoint.toUtf8()) << true << ProbeId
            << none;
        // Without a document type nothing defines "x", so the document is not well formed.
        QTest::newRow("an undeclared entity")
            << QByteArray(wsdd2Probe).replace(Wsdd2Endpoint.toUtf8(), "&x;") << true << ProbeId
            << none;
        // Forty elements nested in each other and closed again: well formed and few in number, so
        // only the depth can be the reason to refuse them.
        QTest::newRow("too deep") << QByteArray(wsdd2Probe)
                                         .replace("<wsd:ProbeMatches>",
                                                  "<wsd:ProbeMatches>" +
                                                      QByteArray("<a>").repeated(40) +
                                                      QByteArray("</a>").repeated(40))
                                  << true << ProbeId << none;
        // The opposite of the row above: 3000 empty elements side by side add no depth beyond one
        // level, so it is their number that counts.
        QTest::newRow("too many elements")
            << QByteArray(wsdd2Probe)
                   .replace("<wsd:ProbeMatches>",
                            "<wsd:ProbeMatches>" + QByteArray("<a/>").repeated(3000))
            << true << ProbeId << none;
        // The comment's content alone is as long as the bound, so the message is over it whatever
        // the rest measures. It is well formed, which leaves the size as the only reason to refuse
        // it.
        QTest::newRow("over the datagram bound")
            << QByteArray(wsdd2Probe)
                   .replace("</soap:Envelope>",
                            "<!--" + QByteArray(MaxDatagramSize, 'x') + "--></soap:Envelope>")
            << true << ProbeId << none;
        // An endpoint is opaque: escapes are read as what they stand for; an overlong one is not
        // taken, and the message's other matches still are.
        QTest::newRow("an escaped endpoint")
            << QByteArray(wsdd2Probe).replace(Wsdd2Endpoint.toUtf8(), "http://x/?a=1&amp;b=&#x3c;")
            << true << ProbeId << std::vector<Match>{{"http://x/?a=1&b=<", wsdd2[0].xaddrs}};
        // Copies the capture's ProbeMatch, from its opening tag up to the closing tag of the list,
        // and gives the copy another endpoint. The length passed to mid is the distance between
        // the two tags.
        const QByteArray second = QByteArray(wsdd2Probe)
                                      .mid(wsdd2Probe.indexOf("<wsd:ProbeMatch>"),
                                           wsdd2Probe.indexOf("</wsd:ProbeMatches>") -
                                               wsdd2Probe.indexOf("<wsd:ProbeMatch>"))
                                      .replace(Wsdd2Endpoint.toUtf8(), "urn:second");
        // With "urn:" in front, the first endpoint is four characters over the bound. It comes
        // before the good one, so the reader has to skip it and go on. The copy already carries
        // "urn:second" and is not touched by the first replace.
        QTest::newRow("an overlong endpoint beside a good one")
            << QByteArray(wsdd2Probe)
                   .replace(Wsdd2Endpoint.toUtf8(), "urn:" + QByteArray(MaxEndpointLength, 'e'))
                   .replace("</wsd:ProbeMatches>", second + "</wsd:ProbeMatches>")
            << true << ProbeId << std::vector<Match>{{"urn:second", wsdd2[0].xaddrs}};
    }
    void matches()
    {
        QFETCH(QByteArray, datagram);
        QFETCH(bool, probe);
        QFETCH(QString, relatesTo);
        QFETCH(std::vector<Match>, expected);
        // Compares the whole list, so the order of the matches and of their transport addresses
        // counts too.
        QCOMPARE(parseMatches(datagram, probe ? MatchKind::Probe : MatchKind::Resolve, relatesTo),
                 expected);
    }

    // The scan's look at a datagram before it parses it: the identifiers of the captured
    // answers, and nothing where either is missing.
    void glanceAtHeaders()
    {
        // The junk capture serves here because its headers are in order; that it names the wrong
        // endpoint does not show at this stage. QVERIFY leaves the test on failure, so the lines
        // after it may read the optional.
        const std::optional<Glance> seen = glance(captured("wsdd2-resolve-junk.xml"));
        QVERIFY(seen);
        QCOMPARE(seen->messageId, "urn:uuid:44a038bd-fe51-c695-4c9b-cb05af71549a");
        QCOMPARE(seen->relatesTo, ResolveWsddId.toUtf8());
        QVERIFY(!glance(probeMessage(ProbeId))); // a question relates to nothing
        // RelatesTo is complete, but "MessageIDs" only begins like the name looked for. Names have
        // to match to their end.
        QVERIFY(!glance("<RelatesTo>x</RelatesTo><MessageIDs>y</MessageIDs>"));
        // RelatesTo is opened and the data ends there, so it has no value to report.
        QVERIFY(!glance("<a:MessageID>x</a:MessageID><a:RelatesTo>"));
    }

    void computerForms_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<std::optional<Computer>>("expected");
        // Builds the expected value from UTF-8, so that the same helper serves the names beyond
        // Latin-1.
        const auto computer = [](const char *name, const char *group, Membership membership) {
            return std::optional<Computer>(
                Computer{QString::fromUtf8(name), QString::fromUtf8(group), membership});
        };
        QTest::newRow("workgroup, as wsdd writes it")
            << "WINBOX/Workgroup:TESTGROUP"
            << computer("WINBOX", "TESTGROUP", Membership::Workgroup);
        QTest::newRow("workgroup, backslash")
            << "WINBOX\\Workgroup:TESTGROUP"
            << computer("WINBOX", "TESTGROUP", Membership::Workgroup);
        QTest::newRow("domain") << "corpbox/Domain:corp.example"
                                << computer("corpbox", "corp.example", Membership::Domain);
        QTest::newRow("domain, backslash")
            << "CORPBOX\\Domain:CORP" << computer("CORPBOX", "CORP", Membership::Domain);
        // There is no group to name here, so the keyword itself is expected as the group.
        QTest::newRow("not joined")
            << "LONER\\NotJoined" << computer("LONER", "NotJoined", Membership::NotJoined);
        // The group comes out as "NotJoined" whatever case the text used, and the spaces around
        // the text are dropped.
        QTest::newRow("not joined, slash, any case")
            << " LONER/notjoined " << computer("LONER", "NotJoined", Membership::NotJoined);
        // Only the keyword is read without regard to case: the name "pc" and the group "wg" keep
        // theirs.
        QTest::newRow("keyword in any case")
            << "pc\\WORKGROUP:wg" << computer("pc", "wg", Membership::Workgroup);
        QTest::newRow("a name beyond Latin-1")
            << "電腦/Workgroup:工作組" << computer("電腦", "工作組", Membership::Workgroup);
        const std::optional<Computer> none;
        QTest::newRow("empty") << "" << none;
        QTest::newRow("no group") << "WINBOX" << none;
        QTest::newRow("no name") << "/Workgroup:WG" << none;
        QTest::newRow("empty group") << "WINBOX\\Workgroup:" << none;
        QTest::newRow("unknown kind") << "WINBOX\\Forest:WG" << none;
        // "\a" is the bell character. The three letters after it belong to the name again.
        QTest::newRow("a control character") << "WIN\aBOX/Workgroup:WG" << none;
        QTest::newRow("a line break in the group") << "WINBOX/Workgroup:W\nG" << none;
        QTest::newRow("a direction override") << "WIN\u202eBOX/Workgroup:WG" << none;
        // A name may have 63 characters and a group 255, the limits that the damage test checks as
        // well. This row and the next are one over.
        QTest::newRow("name too long") << QString(64, 'N') + "/Workgroup:WG" << none;
        QTest::newRow("group too long") << "N/Workgroup:" + QString(256, 'G') << none;
    }
    void computerForms()
    {
        QFETCH(QString, text);
        QFETCH(std::optional<Computer>, expected);
        QCOMPARE(parseComputer(text), expected);
    }

    void metadata_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<std::optional<Computer>>("expected");
        QTest::newRow("wsdd, workgroup")
            << captured("wsdd-get-response.http")
            << std::optional<Computer>({"WINBOX", "TESTGROUP", Membership::Workgroup});
        QTest::newRow("wsdd, domain")
            << captured("wsdd-domain-get-response.http")
            << std::optional<Computer>({"corpbox", "corp.example", Membership::Domain});
        QTest::newRow("wsdd2") << captured("wsdd2-get-response.http")
                               << std::optional<Computer>(
                                      {"SAMBOX", "OTHERGROUP", Membership::Workgroup});
        // The Computer element is moved out of its place and put before the friendly name. The
        // second replace looks for the full original text, so it removes only the real element. A
        // reader that took a Computer element wherever it stood would return EVIL.
        QTest::newRow("a Computer outside the host's relationship")
            << captured("wsdd-get-response.http")
                   .replace("<wsdp:FriendlyName>",
                            "<pub:Computer>EVIL/Workgroup:X</pub:Computer><wsdp:FriendlyName>")
                   .replace("<pub:Computer>WINBOX/Workgroup:TESTGROUP</pub:Computer>", "")
            << std::optional<Computer>();
    }
    void metadata()
    {
        QFETCH(QByteArray, response);
        QFETCH(std::optional<Computer>, expected);
        QCOMPARE(parseMetadata(body(response)), expected);
    }

    // The column "closed" tells whether the peer has ended the connection, which decides what
    // missing bytes mean: while it is open they may still come, afterwards they will not. The
    // state travels as an int, so the enum need not be declared for the table.
    void http_data()
    {
        QTest::addColumn<QByteArray>("response");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<int>("state");
        QTest::addColumn<QByteArray>("expected");
        const QByteArray wsdd = captured("wsdd-get-response.http");
        const QByteArray wsdd2 = captured("wsdd2-get-response.http");
        const int incomplete = int(HttpState::Incomplete), done = int(HttpState::Done),
                  failed = int(HttpState::Failed);
        // This answer names no length, so only the end of the connection completes it. The next
        // row gives the same bytes with the connection open and must wait.
        QTest::newRow("wsdd: HTTP/1.0, to the end") << wsdd << true << done << body(wsdd);
        QTest::newRow("wsdd: not ended yet") << wsdd << false << incomplete << QByteArray();
        // With a length the answer is done as soon as the last byte is there, though the
        // connection is still open.
        QTest::newRow("wsdd2: Content-Length") << wsdd2 << false << done << body(wsdd2);
        QTest::newRow("wsdd2: short of its length")
            << wsdd2.left(wsdd2.size() - 1) << false << incomplete << QByteArray();
        // The same bytes as in the row above, but now the missing one cannot come. The answer
        // fails, and the part received is not handed out.
        QTest::newRow("wsdd2: ended short of its length")
            << wsdd2.left(wsdd2.size() - 1) << true << failed << QByteArray();
        // Chunk sizes are hexadecimal: 5 for "hello", then 6 for " world" with its space. The part
        // after the semicolon is an extension and is passed over. Size 0 and an empty line end the
        // body, which has 11 bytes.
        const QByteArray chunked = "HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\n"
                                   "5\r\nhello\r\n6;x=y\r\n world\r\n0\r\n\r\n";
        QTest::newRow("chunked") << chunked << false << done << QByteArray("hello world");
        // Ends after the space, so the second chunk has one of its six bytes.
        QTest::newRow("chunked, cut in a chunk")
            << chunked.left(chunked.indexOf("world")) << false << incomplete << QByteArray();
        // "zz" is no hexadecimal number and no further byte can mend it, so this fails at once
        // instead of waiting.
        QTest::newRow("chunked, bad size")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\n\r\nzz\r\n") << false
            << failed << QByteArray();
        // A redirect is a failure like the 404 below; its Location is not given back to the
        // caller.
        QTest::newRow("a redirect")
            << QByteArray("HTTP/1.1 301 Moved\r\nLocation: http://10.0.0.9/\r\n\r\n") << true
            << failed << QByteArray();
        QTest::newRow("not found")
            << QByteArray("HTTP/1.1 404 Not Found\r\n\r\n") << true << failed << QByteArray();
        // Begins with the digits of 200, so the status has to be read as a whole and not by its
        // first three characters.
        QTest::newRow("status 2000")
            << QByteArray("HTTP/1.1 2000 OK\r\n\r\nx") << true << failed << QByteArray();
        QTest::newRow("a header without a colon")
            << QByteArray("HTTP/1.1 200 OK\r\nbroken\r\n\r\nx") << true << failed << QByteArray();
        // Refused when the head is read, with the connection open and no body yet: waiting for so
        // much would let the peer decide how much is stored.
        QTest::newRow("a length beyond the bound")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: 99999999999\r\n\r\n") << false
            << failed << QByteArray();
        QTest::newRow("a negative length")
            << QByteArray("HTTP/1.1 200 OK\r\nContent-Length: -1\r\n\r\n") << false << failed
            << QByteArray();
        // The body cannot be decoded, so it is refused rather than handed on raw.
        QTest::newRow("an encoding not read")
            << QByteArray("HTTP/1.1 200 OK\r\nTransfer-Encoding: gzip\r\n\r\nx") << true << failed
            << QByteArray();
        // No line ever ends here. Answering "incomplete" would keep the caller reading for as long
        // as the peer sends.
        QTest::newRow("endless headers")
            << "HTTP/1.1 200 OK\r\n" + QByteArray(20000, 'h') << false << failed << QByteArray();
        // The body is exactly as long as the bound and the head adds 19 bytes, so the answer is
        // just beyond it. It fails while still open, without waiting for the end.
        QTest::newRow("beyond the response bound")
            << "HTTP/1.0 200 OK\r\n\r\n" + QByteArray(MaxHttpResponseSize, 'b') << false << failed
            << QByteArray();
    }
    void http()
    {
        QFETCH(QByteArray, response);
        QFETCH(bool, closed);
        QFETCH(int, state);
        QFETCH(QByteArray, expected);
        const HttpResult result = httpResponse(response, closed);
        QCOMPARE(int(result.state), state);
        QCOMPARE(result.body, expected);
    }

    // The Get goes to the address that answered, whatever the transport address names, and on
    // it to the port and path of the transport address there if there is one.
    void targets_data()
    {
        QTest::addColumn<QStringList>("xaddrs");
        QTest::addColumn<std::optional<Target>>("expected");
        // The same address that targets() passes as the answering one; the two have to be changed
        // together.
        const std::uint32_t from = address("10.207.0.2");
        QTest::newRow("wsdd2") << QStringList{"http://10.207.0.2:3702/0123"}
                               << std::optional<Target>({from, 3702, "/0123"});
        // The last of three is taken, because its host is the address that answered. The order in
        // the list does not decide here.
        QTest::newRow("the one on the answering address")
            << QStringList{"http://192.168.9.9:80/a", "http://[fe80::1]:5357/b",
                           "http://10.207.0.2:5357/c"}
            << std::optional<Target>({from, 5357, "/c"});
        // The https address is passed over although its host is the right one. The first http
        // address gives port and path, query included, and its host name is not used.
        QTest::newRow("none on it: the first's port, on the answering address")
            << QStringList{"https://10.207.0.2/s", "http://printer.example:8080/p?q=1",
                           "http://192.168.9.9/a"}
            << std::optional<Target>({from, 8080, "/p?q=1"});
        // HTTP's defaults fill the gaps: port 80 and the path "/".
        QTest::newRow("no port, no path")
            << QStringList{"http://10.207.0.2"} << std::optional<Target>({from, 80, "/"});
        // As Windows writes them: a trailing slash, link-local beside global, and a printer
        // that names an address of another network first.
        QTest::newRow("Windows: link-local first, trailing slash")
            << QStringList{"http://[fe80::9d2a:1c4:5e6f:7a8b%2512]:5357/a9b8c7d6-0000-1111-2222-"
                           "333344445555/",
                           "http://10.207.0.2:5357/a9b8c7d6-0000-1111-2222-333344445555/"}
            << std::optional<Target>({from, 5357, "/a9b8c7d6-0000-1111-2222-333344445555/"});
        QTest::newRow("Windows: an unreachable one first")
            << QStringList{"http://169.254.7.7:5357/u/", "http://10.207.0.2:5357/u/"}
            << std::optional<Target>({from, 5357, "/u/"});
        // The path goes into the request line as it stands. Decoding "%0D%0A" would end that line
        // and start a header chosen by the peer.
        QTest::newRow("escapes stay escaped")
            << QStringList{"http://10.207.0.2:1/a%0D%0AHost:%20evil"}
            << std::optional<Target>({from, 1, "/a%0D%0AHost:%20evil"});
        const std::optional<Target> none;
        QTest::newRow("nothing") << QStringList() << none;
        QTest::newRow("https only") << QStringList{"https://10.207.0.2:5358/x"} << none;
        QTest::newRow("other schemes")
            << QStringList{"file:///etc/passwd", "ftp://10.207.0.2/"} << none;
        QTest::newRow("user information") << QStringList{"http://u:p@10.207.0.2/x"} << none;
        // Ports end at 65535. The address is dropped and not read with a port cut down to 16 bits.
        QTest::newRow("port out of range") << QStringList{"http://10.207.0.2:70000/x"} << none;
        QTest::newRow("a raw line break") << QStringList{"http://10.207.0.2/a\r\nX: y"} << none;
        QTest::newRow("overlong") << QStringList{"http://10.207.0.2/" +
                                                 QString(MaxXAddrLength, 'p')}
                                  << none;
    }
    void targets()
    {
        QFETCH(QStringList, xaddrs);
        QFETCH(std::optional<Target>, expected);
        QCOMPARE(chooseTarget(xaddrs, address("10.207.0.2")), expected);
    }

    // What goes out carries a peer's endpoint as text, never as markup.
    void questionsEscapeTheEndpoint()
    {
        // Holds the end tag of the element it is put in, an element of its own, and an "&amp;"
        // that has to arrive as these five characters. If "&" were written as it is, a reader
        // would get a bare "&" back and the comparison below would fail.
        const QString endpoint = "urn:x</wsa:Address><evil/>&amp;";
        for (const QByteArray &message :
             {resolveMessage(newMessageId(), endpoint), getMessage(newMessageId(), endpoint)}) {
            QXmlStreamReader reader(message);
            QStringList addresses;
            int elements = 0;
            while (!reader.atEnd()) {
                if (reader.readNext() != QXmlStreamReader::StartElement)
                    continue;
                ++elements;
                QVERIFY(reader.name() != QLatin1String("evil"));
                // Names are compared without their prefix. The endpoint may stand in either
                // element, so the texts of both are collected. readElementText reports an error if
                // it meets a child element, so markup inside the text shows up too.
                if (reader.name() == QLatin1String("Address") ||
                    reader.name() == QLatin1String("To"))
                    addresses << reader.readElementText();
            }
            // The loop also ends on an error, so a broken message has to be told apart from one
            // read to its end.
            QVERIFY2(!reader.hasError(), qPrintable(reader.errorString()));
            QVERIFY(addresses.contains(endpoint));
        }
        // The body "<b/>" has 4 bytes, the length expected below. Host carries the address and
        // port of the target.
        const QByteArray request = httpRequest({address("10.0.0.1"), 5357, "/x"}, "<b/>");
        QVERIFY(request.startsWith("POST /x HTTP/1.1\r\nHost: 10.0.0.1:5357\r\n"));
        QVERIFY(request.endsWith("Content-Length: 4\r\nConnection: close\r\n\r\n<b/>"));
    }

    // Seeded random damage to every captured message: no reader may crash, and whatever they
    // take keeps the bounds.
    void damagedMessagesKeepTheBounds()
    {
        const QList<QByteArray> messages = {
            captured("wsdd-probe-match.xml"),   captured("wsdd2-probe-match.xml"),
            captured("wsdd-resolve-match.xml"), captured("wsdd2-resolve-junk.xml"),
            captured("wsdd-get-response.http"), captured("wsdd2-get-response.http")};
        // A fixed seed gives the same edits in each run, so a failure can be repeated.
        QRandomGenerator random(20261225);
        // Characters with a meaning in XML, in HTTP heads or in chunk sizes, since they change the
        // structure more often than random bytes do.
        const QByteArray alphabet = "<>/&;:\\\"'= \r\n#x0aZ";
        for (int round = 0; round < 3000; ++round) {
            QByteArray message = messages[random.bounded(messages.size())];
            // The upper end is excluded: 1 to 7 edits, each removing at most 39 bytes. A message
            // loses no more than 273 bytes and so stays far from empty, which bounded() needs
            // below.
            for (int edits = random.bounded(1, 8); edits > 0; --edits) {
                const int at = random.bounded(message.size());
                switch (random.bounded(4)) {
                case 0:
                    message[at] = alphabet[random.bounded(alphabet.size())];
                    break;
                case 1:
                    message.remove(at, random.bounded(1, 40));
                    break;
                case 2:
                    // Copies up to 60 bytes from one place to another, which gives doubled tags,
                    // headers and identifiers. mid makes its copy before the insertion moves
                    // anything.
                    message.insert(at, message.mid(random.bounded(message.size()), 60));
                    break;
                default:
                    message[at] = char(random.bounded(256));
                }
            }
            // Each reader gets messages of the other formats as well. Only what it accepts is
            // checked; finding nothing is a valid result.
            for (const Match &match : parseMatches(message, MatchKind::Probe, ProbeId)) {
                QVERIFY(!match.endpoint.isEmpty());
                QVERIFY(match.endpoint.size() <= MaxEndpointLength);
            }
            // Passed as closed, so that answers without a length can also reach the end of the
            // reader.
            const HttpResult result = httpResponse(message, true);
            QVERIFY(result.body.size() <= MaxHttpResponseSize);
            if (const std::optional<Computer> computer = parseMetadata(body(message))) {
                QVERIFY(!computer->name.isEmpty() && computer->name.size() <= 63);
                QVERIFY(!computer->group.isEmpty() && computer->group.size() <= 255);
                // The backslashes are doubled so that the regular expression reads the escapes
                // itself, and no zero byte stands in the pattern.
                QVERIFY(!computer->name.contains(QRegularExpression("[\\x00-\\x1f\\x7f]")));
            }
        }
    }
};

// Runs the tests without a GUI application, so no display is needed. The moc output is included
// because the class is declared in a source file and not in a header.
QTEST_GUILESS_MAIN(WsDiscoveryTest)
#include "WsDiscoveryTest.moc"
