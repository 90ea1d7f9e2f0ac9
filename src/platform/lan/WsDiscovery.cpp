/*
 * Builds the SOAP messages of a WS-Discovery scan and reads the replies, with no network access
 * and no state kept between calls. Datagrams pass through glance() for a cheap look and
 * parseMatches() for the full reading; chooseTarget() then turns a match's transport addresses
 * into a place to send the Get, httpRequest() wraps that message, and the body httpResponse()
 * yields goes to parseMetadata(). XML is read in full by walk(), which reports elements as they
 * end, while pathIs() picks out the wanted ones. What a callback gathers counts only if walk()
 * returns true.
 */
#include "WsDiscovery.h"

#include "platform/net/Ipv4.h"

#include <QUrl>
#include <QUuid>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <charconv>
#include <initializer_list>

namespace wsd {
namespace {

// Elements are recognised by these namespace URIs and their local names, so the prefixes a device
// chooses do not matter.
const QString Soap = QStringLiteral("http://www.w3.org/2003/05/soap-envelope");
const QString Addressing = QStringLiteral("http://schemas.xmlsoap.org/ws/2004/08/addressing");
const QString Discovery = QStringLiteral("http://schemas.xmlsoap.org/ws/2005/04/discovery");
const QString Exchange = QStringLiteral("http://schemas.xmlsoap.org/ws/2004/09/mex");
const QString DeviceProfile = QStringLiteral("http://schemas.xmlsoap.org/ws/2006/02/devprof");

// Real messages nest 8 deep and hold about 30 elements.
constexpr std::size_t MaxDepth = 32;
constexpr int MaxElements = 2000;
// The text kept of one element; longer text is kept this long plus one, and so fails every
// length check below.
constexpr qsizetype MaxText = 8192;
// A message with a 65th match is refused as a whole, not cut down to the first 64.
constexpr int MaxMatches = 64;
constexpr qsizetype MaxNameLength = 63;
constexpr qsizetype MaxGroupLength = 255;
constexpr qsizetype MaxHeaderSize = 16 * 1024;

// %4 and %5 take ready-made XML, so whoever builds them escapes the values inside.
const char *const Envelope =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope")"
    R"( xmlns:wsa="http://schemas.xmlsoap.org/ws/2004/08/addressing")"
    R"( xmlns:wsd="http://schemas.xmlsoap.org/ws/2005/04/discovery")"
    R"( xmlns:wsdp="http://schemas.xmlsoap.org/ws/2006/02/devprof">)"
    R"(<soap:Header><wsa:To>%1</wsa:To><wsa:Action>%2</wsa:Action>)"
    R"(<wsa:MessageID>%3</wsa:MessageID>%4</soap:Header><soap:Body>%5</soap:Body>)"
    R"(</soap:Envelope>)";
const char *const DiscoveryTo = "urn:schemas-xmlsoap-org:ws:2005:04:discovery";
const char *const Anonymous = "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous";

QByteArray envelope(const QString &to, const QString &action, const QString &messageId,
                    const QString &extraHeaders, const QString &body)
{
    // The several-argument form of arg() fills the markers in one pass, so a "%1" inside an
    // endpoint address or a message id stays as it is; chained calls would substitute into it.
    return QString::fromLatin1(Envelope)
        .arg(to.toHtmlEscaped(), action, messageId.toHtmlEscaped(), extraHeaders, body)
        .toUtf8();
}

QString discoveryAction(const char *name)
{
    return QStringLiteral("http://schemas.xmlsoap.org/ws/2005/04/discovery/") + QLatin1String(name);
}

// One step of an expected path. It only refers to its namespace string, so a list of these belongs
// inside the pathIs() call and must not outlive it.
struct Name {
    const QString &ns;
    const char *local;
};

// One step of the path being read. It owns its strings, because the reader's views do not last
// past its next token.
struct Node {
    QString ns;
    QString local;
};
using Path = std::vector<Node>;

// The whole path has to match from the root down, so an element of the right name elsewhere in the
// document is not taken for the wanted one.
bool pathIs(const Path &path, std::initializer_list<Name> names)
{
    if (path.size() != names.size())
        return false;
    auto node = path.begin();
    for (const Name &name : names) {
        // An empty namespace in the list takes any: the computer's element has a namespace of
        // its own that nothing else here needs.
        if ((!name.ns.isEmpty() && node->ns != name.ns) || node->local != QLatin1String(name.local))
            return false;
        ++node;
    }
    return true;
}

// Reads `xml`, calling `ended(path, text)` at the end of each element with the path from the
// root to it and the text directly inside it (up to MaxText + 1 characters). False for a
// malformed document, one with a document type declaration or an entity reference, one nested
// deeper than MaxDepth or with more than MaxElements elements, and when `ended` says to stop.
template <typename Ended> bool walk(QByteArrayView xml, qsizetype bound, Ended ended)
{
    if (xml.size() > bound)
        return false;
    QXmlStreamReader reader(xml.toByteArray());
    Path path;
    QString text;
    int elements = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
            return false;
        case QXmlStreamReader::StartElement:
            // The path does not hold the new element yet: with 31 entries a 32nd level is
            // accepted, with 32 the next is refused.
            if (++elements > MaxElements || path.size() >= MaxDepth)
                return false;
            path.push_back({reader.namespaceUri().toString(), reader.name().toString()});
            // Text is dropped when a child starts and again when it ends, so an element with
            // children is reported with only the text after its last child.
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            if (text.size() <= MaxText)
                text += reader.text().left(MaxText + 1 - text.size());
            break;
        case QXmlStreamReader::EndElement:
            // The path still includes the ending element during the call. The text is a view into
            // a buffer cleared right after, so a callback copies what it keeps.
            if (!ended(path, QStringView(text).trimmed()))
                return false;
            path.pop_back();
            text.clear();
            break;
        default:
            break;
        }
    }
    // An error late in the document, such as a missing closing tag, shows only here, after `ended`
    // has already run for earlier elements.
    return !reader.hasError();
}

// Covers invisible formatting characters too, such as those that reverse the text direction and
// make a name read as another. The check goes by UTF-16 unit, so a character stored as a surrogate
// pair is refused as well.
bool hasControls(QStringView text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) {
        switch (c.category()) {
        case QChar::Other_Control:
        case QChar::Other_Format:
        case QChar::Other_Surrogate:
        case QChar::Other_PrivateUse:
        case QChar::Other_NotAssigned:
        case QChar::Separator_Line:
        case QChar::Separator_Paragraph:
            return true;
        default:
            return false;
        }
    });
}

// A request line takes visible ASCII only: nothing a peer writes can end the line.
bool isRequestTarget(const QByteArray &path)
{
    return path.startsWith('/') && path.size() <= MaxXAddrLength &&
           std::all_of(path.begin(), path.end(), [](char c) { return c > 0x20 && c < 0x7f; });
}

// Takes a whole number with nothing but whitespace around it: "1a" is 26 in base 16 and nothing in
// base 10, where reading stops at the "a". from_chars reports overflow as an error but accepts a
// minus sign, hence the test for a negative value.
std::optional<qsizetype> parseSize(QByteArrayView digits, int base)
{
    digits = digits.trimmed();
    qsizetype value = 0;
    const auto [end, error] =
        std::from_chars(digits.data(), digits.data() + digits.size(), value, base);
    if (digits.isEmpty() || error != std::errc() || end != digits.data() + digits.size() ||
        value < 0)
        return std::nullopt;
    return value;
}

// The text of the first element named `name` (any prefix, any attributes), or nothing.
std::optional<QByteArray> elementText(QByteArrayView datagram, QByteArrayView name)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = datagram.indexOf(name, from);
        if (at < 0)
            return std::nullopt;
        from = at + name.size();
        const char before = at > 0 ? datagram[at - 1] : '\0';
        const char after = from < datagram.size() ? datagram[from] : '\0';
        // The bytes on either side tell a tag from a chance occurrence: in "<wsa:MessageID>" the
        // name sits between ":" and ">", while in "<wsa:MessageIDs>" an "s" follows it and the
        // search goes on.
        if ((before != '<' && before != ':') || (after != '>' && after != ' '))
            continue;
        const qsizetype open = datagram.indexOf('>', from);
        const qsizetype close = open < 0 ? -1 : datagram.indexOf('<', open);
        if (close < 0)
            return std::nullopt;
        return datagram.sliced(open + 1, close - open - 1).trimmed().toByteArray();
    }
}

HttpResult failed()
{
    return {HttpState::Failed, {}};
}

// A chunked body: complete, still incomplete, or malformed.
HttpResult dechunk(QByteArrayView data, bool closed)
{
    // Starts again from the first chunk on each call. For "5\r\nhello\r\n0\r\n", size 5 moves `at`
    // to 3, the body takes bytes 3 to 7, the line end at 8 is checked, `at` becomes 10, and size 0
    // finishes with "hello".
    QByteArray body;
    qsizetype at = 0;
    while (true) {
        const qsizetype lineEnd = data.indexOf("\r\n", at);
        if (lineEnd < 0)
            return closed || data.size() - at > 64 ? failed() : HttpResult{};
        QByteArrayView line = data.sliced(at, lineEnd - at);
        if (const qsizetype extension = line.indexOf(';'); extension >= 0)
            line = line.first(extension);
        const std::optional<qsizetype> size = parseSize(line, 16);
        // This bound also keeps `*size + 2` below from overflowing.
        if (!size || *size > MaxHttpResponseSize)
            return failed();
        at = lineEnd + 2;
        if (*size == 0)
            return {HttpState::Done, body};
        if (data.size() - at < *size + 2)
            return closed ? failed() : HttpResult{};
        body += data.sliced(at, *size);
        if (data.sliced(at + *size, 2) != "\r\n")
            return failed();
        at += *size + 2;
    }
}

} // namespace

// parseMatches() compares a reply's RelatesTo with this id, so the sender has to keep it until the
// answers are in.
QString newMessageId()
{
    return QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray probeMessage(const QString &messageId)
{
    return envelope(QLatin1String(DiscoveryTo), discoveryAction("Probe"), messageId, {},
                    QStringLiteral("<wsd:Probe><wsd:Types>wsdp:Device</wsd:Types></wsd:Probe>"));
}

// The endpoint goes into ready-made XML, which envelope() does not escape, so it is escaped here.
QByteArray resolveMessage(const QString &messageId, const QString &endpoint)
{
    return envelope(QLatin1String(DiscoveryTo), discoveryAction("Resolve"), messageId, {},
                    QStringLiteral("<wsd:Resolve><wsa:EndpointReference><wsa:Address>") +
                        endpoint.toHtmlEscaped() +
                        QStringLiteral("</wsa:Address></wsa:EndpointReference></wsd:Resolve>"));
}

// Addressed to the device's own endpoint, not to the general discovery address. The anonymous
// ReplyTo asks for the answer on the same HTTP connection; the body is empty because the action
// alone states the request.
QByteArray getMessage(const QString &messageId, const QString &endpoint)
{
    return envelope(endpoint, QStringLiteral("http://schemas.xmlsoap.org/ws/2004/09/transfer/Get"),
                    messageId,
                    QStringLiteral("<wsa:ReplyTo><wsa:Address>") + QLatin1String(Anonymous) +
                        QStringLiteral("</wsa:Address></wsa:ReplyTo>"),
                    {});
}

// The values are raw bytes, with neither entities decoded nor namespaces checked. An empty element
// counts as missing.
std::optional<Glance> glance(QByteArrayView datagram)
{
    std::optional<QByteArray> messageId = elementText(datagram, "MessageID");
    std::optional<QByteArray> relatesTo = elementText(datagram, "RelatesTo");
    if (!messageId || !relatesTo || messageId->isEmpty() || relatesTo->isEmpty())
        return std::nullopt;
    return Glance{std::move(*messageId), std::move(*relatesTo)};
}

std::vector<Match> parseMatches(QByteArrayView datagram, MatchKind kind, QStringView relatesTo)
{
    const bool probe = kind == MatchKind::Probe;
    const char *const list = probe ? "ProbeMatches" : "ResolveMatches";
    const char *const item = probe ? "ProbeMatch" : "ResolveMatch";
    const QString action = discoveryAction(list);
    int relations = 0;
    bool actionSeen = false;
    std::vector<Match> matches;
    Match current;
    const bool wellFormed =
        walk(datagram, MaxDatagramSize, [&](const Path &path, QStringView text) {
            if (pathIs(path, {{Soap, "Envelope"}, {Soap, "Header"}, {Addressing, "RelatesTo"}})) {
                ++relations;
                // Returning false stops the walk and so empties the result: one RelatesTo or
                // Action that differs is enough.
                return text == relatesTo;
            }
            if (pathIs(path, {{Soap, "Envelope"}, {Soap, "Header"}, {Addressing, "Action"}})) {
                actionSeen = true;
                return text == action;
            }
            if (pathIs(path, {{Soap, "Envelope"},
                              {Soap, "Body"},
                              {Discovery, list},
                              {Discovery, item},
                              {Addressing, "EndpointReference"},
                              {Addressing, "Address"}}))
                current.endpoint = text.toString();
            else if (pathIs(path, {{Soap, "Envelope"},
                                   {Soap, "Body"},
                                   {Discovery, list},
                                   {Discovery, item},
                                   {Discovery, "XAddrs"}}))
                current.xaddrs = text.toString().split(QLatin1Char(' '), Qt::SkipEmptyParts);
            else if (pathIs(path, {{Soap, "Envelope"},
                                   {Soap, "Body"},
                                   {Discovery, list},
                                   {Discovery, item}})) {
                if (int(matches.size()) >= MaxMatches)
                    return false;
                // A match without a usable endpoint is skipped alone and the others stay. One
                // without transport addresses is kept, since a Resolve can ask for them.
                if (!current.endpoint.isEmpty() && current.endpoint.size() <= MaxEndpointLength)
                    matches.push_back(std::move(current));
                // Reset after a skipped match too, or its addresses would pass to the next one.
                current = {};
            }
            return true;
        });
    // The callback can reject wrong headers but not notice absent ones, so they are counted and
    // judged here. This also makes the order of header and body irrelevant.
    if (!wellFormed || relations != 1 || !actionSeen)
        return {};
    return matches;
}

std::optional<Computer> parseComputer(QStringView text)
{
    text = text.trimmed();
    const qsizetype slash = [&] {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'/' || text[i] == u'\\')
                return i;
        return qsizetype(-1);
    }();
    // Both no slash (-1) and nothing before it (0) fail here. "PC1/Workgroup:HOME" gives 3, so the
    // name is "PC1" and the rest is "Workgroup:HOME".
    if (slash <= 0 || slash > MaxNameLength || hasControls(text))
        return std::nullopt;
    Computer computer;
    computer.name = text.first(slash).trimmed().toString();
    const QStringView rest = text.sliced(slash + 1);
    // Gives the name behind the keyword, in whatever case the keyword is written. "Domain:" with
    // nothing after it gives nothing, and the text is then refused by the last branch below.
    const auto group = [&](QLatin1String keyword) -> std::optional<QString> {
        if (!rest.startsWith(keyword, Qt::CaseInsensitive))
            return std::nullopt;
        QStringView name = rest.sliced(keyword.size()).trimmed();
        if (name.isEmpty() || name.size() > MaxGroupLength)
            return std::nullopt;
        return name.toString();
    };
    if (auto domain = group(QLatin1String("Domain:"))) {
        computer.group = *domain;
        computer.membership = Membership::Domain;
    } else if (auto workgroup = group(QLatin1String("Workgroup:"))) {
        computer.group = *workgroup;
        computer.membership = Membership::Workgroup;
    } else if (rest.trimmed().compare(QLatin1String("NotJoined"), Qt::CaseInsensitive) == 0) {
        computer.group = QStringLiteral("NotJoined");
        computer.membership = Membership::NotJoined;
    } else {
        return std::nullopt;
    }
    if (computer.name.isEmpty())
        return std::nullopt;
    return computer;
}

std::optional<Computer> parseMetadata(QByteArrayView xml)
{
    std::optional<Computer> computer;
    const bool wellFormed = walk(xml, MaxHttpResponseSize, [&](const Path &path, QStringView text) {
        // The first Computer that parses wins; one that does not parse leaves room for a later
        // one.
        if (!computer && pathIs(path, {{Soap, "Envelope"},
                                       {Soap, "Body"},
                                       {Exchange, "Metadata"},
                                       {Exchange, "MetadataSection"},
                                       {DeviceProfile, "Relationship"},
                                       {DeviceProfile, "Host"},
                                       {QString(), "Computer"}}))
            computer = parseComputer(text);
        return true;
    });
    // A computer already found is dropped if the rest of the document is broken or exceeds a
    // limit.
    return wellFormed ? computer : std::nullopt;
}

std::optional<Target> chooseTarget(const QStringList &xaddrs, std::uint32_t answeredFrom)
{
    std::optional<Target> first;
    for (const QString &xaddr : xaddrs) {
        if (xaddr.size() > MaxXAddrLength)
            continue;
        const QUrl url(xaddr, QUrl::StrictMode);
        if (!url.isValid() || url.scheme() != QLatin1String("http") || !url.userInfo().isEmpty())
            continue;
        const int port = url.port(80);
        QByteArray path = url.path(QUrl::FullyEncoded).toLatin1();
        if (path.isEmpty())
            path = "/";
        if (url.hasQuery())
            path += '?' + url.query(QUrl::FullyEncoded).toLatin1();
        if (port <= 0 || port > 65535 || !isRequestTarget(path))
            continue;
        // Whatever host it names, the Get goes to the address that answered.
        Target target{answeredFrom, std::uint16_t(port), path};
        if (parseDottedAddress(url.host()) == answeredFrom)
            return target;
        if (!first)
            first = std::move(target);
    }
    return first;
}

// The path is pasted in unescaped, so the target should come from chooseTarget(), which has
// checked it. "Connection: close" asks the server to hang up after answering, which is what ends a
// body that has neither a length nor chunks.
QByteArray httpRequest(const Target &target, const QByteArray &body)
{
    return "POST " + target.path +
           " HTTP/1.1\r\nHost: " + dottedAddress(target.address).toLatin1() + ':' +
           QByteArray::number(target.port) +
           "\r\nContent-Type: application/soap+xml\r\nContent-Length: " +
           QByteArray::number(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

// Takes everything received so far, not just the newest bytes. Incomplete means to call again with
// more; with `closed` set the result is final, Done or Failed.
HttpResult httpResponse(QByteArrayView received, bool closed)
{
    if (received.size() > MaxHttpResponseSize)
        return failed();
    const qsizetype headerEnd = received.indexOf("\r\n\r\n");
    if (headerEnd < 0)
        return closed || received.size() > MaxHeaderSize ? failed() : HttpResult{};
    if (headerEnd > MaxHeaderSize)
        return failed();
    const QList<QByteArrayView> lines = [&] {
        QList<QByteArrayView> split;
        qsizetype at = 0;
        while (at < headerEnd) {
            qsizetype end = received.indexOf("\r\n", at);
            if (end < 0 || end > headerEnd)
                end = headerEnd;
            split << received.sliced(at, end - at);
            at = end + 2;
        }
        return split;
    }();
    // "HTTP/1.x 200 ...": anything else, a redirect too, ends the exchange.
    const QByteArrayView status = lines.value(0);
    // The prefix is 12 characters, so index 12 is what follows the code: "HTTP/1.1 2000" is
    // refused. An empty status line fails as well, so `lines` has a first entry when sliced(1) is
    // taken below.
    if (!(status.startsWith("HTTP/1.1 200") || status.startsWith("HTTP/1.0 200")) ||
        (status.size() > 12 && status[12] != ' '))
        return failed();
    std::optional<qsizetype> length;
    bool chunked = false;
    for (const QByteArrayView line : lines.sliced(1)) {
        const qsizetype colon = line.indexOf(':');
        if (colon <= 0)
            return failed();
        const QByteArray field = line.first(colon).trimmed().toByteArray().toLower();
        const QByteArrayView value = line.sliced(colon + 1).trimmed();
        if (field == "content-length") {
            length = parseSize(value, 10);
            if (!length)
                return failed();
        } else if (field == "transfer-encoding") {
            // Chunked is the one coding decoded here; another, or a list such as "gzip, chunked",
            // fails the response.
            chunked = value.compare("chunked", Qt::CaseInsensitive) == 0;
            if (!chunked)
                return failed();
        }
    }
    const QByteArrayView data = received.sliced(headerEnd + 4);
    // Chunks decide where the body ends even when a Content-Length is present.
    if (chunked)
        return dechunk(data, closed);
    if (length) {
        if (*length > MaxHttpResponseSize)
            return failed();
        if (data.size() >= *length)
            return {HttpState::Done, data.first(*length).toByteArray()};
        return closed ? failed() : HttpResult{};
    }
    // With neither length nor chunks, only the end of the connection shows that the body is whole.
    return closed ? HttpResult{HttpState::Done, data.toByteArray()} : HttpResult{};
}

} // namespace wsd
