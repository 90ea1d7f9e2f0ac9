// SPDX-License-Identifier: GPL-3.0-or-later
#include "WsDiscovery.h"

#include "WsdHttp.h"

#include <QUuid>
#include <QXmlStreamReader>
#include <algorithm>
#include <array>
#include <initializer_list>

namespace wsd {
namespace {

// pathIs compares these namespace URIs and never the prefixes, so a message may bind whatever
// prefixes it likes. The envelope template spells out all of them but Exchange again: a change
// here has to be made there too.
constexpr QLatin1StringView Soap("http://www.w3.org/2003/05/soap-envelope");
constexpr QLatin1StringView Addressing("http://schemas.xmlsoap.org/ws/2004/08/addressing");
constexpr QLatin1StringView Discovery("http://schemas.xmlsoap.org/ws/2005/04/discovery");
constexpr QLatin1StringView Exchange("http://schemas.xmlsoap.org/ws/2004/09/mex");
constexpr QLatin1StringView DeviceProfile("http://schemas.xmlsoap.org/ws/2006/02/devprof");

// Real messages nest 8 deep and hold about 30 elements.
constexpr std::size_t MaxDepth = 32;
// Counted over the whole document, whatever the depth: the 2001st start tag fails the walk.
constexpr int MaxElements = 2000;
// The text kept of one element; longer text is kept this long plus one, and so fails every
// length check below.
constexpr qsizetype MaxText = 8192;
// With 64 matches taken, the end of one more item fails the walk, and parseMatches then gives none
// of them, not the first 64.
constexpr int MaxMatches = 64;
// Counted in UTF-16 units, as is the group's limit, and compared with the position of the slash,
// which is the length of what stands before it.
constexpr qsizetype MaxNameLength = 63;
constexpr qsizetype MaxGroupLength = 255;

// envelope() fills the markers: %1 the address, %2 the action, %3 the message identifier, %4
// further header elements, %5 the body. The message builders below write their fragments with the
// prefixes bound here, so a prefix renamed here has to be renamed there.
const char *const Envelope =
    R"(<?xml version="1.0" encoding="utf-8"?>)"
    R"(<soap:Envelope xmlns:soap="http://www.w3.org/2003/05/soap-envelope")"
    R"( xmlns:wsa="http://schemas.xmlsoap.org/ws/2004/08/addressing")"
    R"( xmlns:wsd="http://schemas.xmlsoap.org/ws/2005/04/discovery")"
    R"( xmlns:wsdp="http://schemas.xmlsoap.org/ws/2006/02/devprof")"
    R"( xmlns:pub="http://schemas.microsoft.com/windows/pub/2005/07">)"
    R"(<soap:Header><wsa:To>%1</wsa:To><wsa:Action>%2</wsa:Action>)"
    R"(<wsa:MessageID>%3</wsa:MessageID>%4</soap:Header><soap:Body>%5</soap:Body>)"
    R"(</soap:Envelope>)";
const char *const DiscoveryTo = "urn:schemas-xmlsoap-org:ws:2005:04:discovery";
const char *const Anonymous = "http://schemas.xmlsoap.org/ws/2004/08/addressing/role/anonymous";

// Only `to` and `messageId` are escaped here. The action, the extra headers and the body go in as
// markup, so a caller escapes any outside text it puts into them, as resolveMessage does with the
// endpoint.
QByteArray envelope(const QString &to, const QString &action, const QString &messageId,
                    const QString &extraHeaders, const QString &body)
{
    // One arg() call with all five strings fills the markers in a single pass: an endpoint that
    // itself holds "%4" stays as it is, where a chain of arg() calls would put the next argument
    // into it.
    return QString::fromLatin1(Envelope)
        .arg(to.toHtmlEscaped(), action, messageId.toHtmlEscaped(), extraHeaders, body)
        .toUtf8();
}

// Serves both directions: the builders send the result as their action, and parseMatches demands
// the one for "ProbeMatches" or "ResolveMatches" of an answer.
QString discoveryAction(const char *name)
{
    return QStringLiteral("http://schemas.xmlsoap.org/ws/2005/04/discovery/") + QLatin1String(name);
}

// One expected step of a path. It only points at strings, which the literals and constants used
// here keep alive.
struct Name {
    QLatin1StringView ns;
    const char *local;
};

// One open element of the document being read. It holds copies, because the reader's own views
// last only until its next token.
struct Node {
    QString ns;
    QString local;
};
using Path = std::vector<Node>;

// The path has to match from the root down, so an element of the right name in the wrong place
// does not count: Envelope, Body, RelatesTo is refused at its second step where Envelope, Header,
// RelatesTo is asked for.
bool pathIs(const Path &path, std::initializer_list<Name> names)
{
    // Equal lengths also keep `node` inside the path for the whole loop below.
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
    // Checked before the input is copied for the reader, so an oversized one costs no memory.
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
            // The path does not hold the new element yet: with 32 elements open its size is 32,
            // and the 33rd is refused.
            if (++elements > MaxElements || path.size() >= MaxDepth)
                return false;
            path.push_back({reader.namespaceUri().toString(), reader.name().toString()});
            // Any tag, opening or closing, starts the text afresh: for "<a>x<b>y</b>z</a>",
            // `ended` gets "y" for b and "z" for a. That suits elements that hold text alone,
            // which are the ones read here.
            text.clear();
            break;
        case QXmlStreamReader::Characters:
            // The text of one element can come in several pieces. With 8190 characters held, a
            // piece of 100 adds only 8193 - 8190 = 3, and later pieces add nothing.
            if (text.size() <= MaxText)
                text += reader.text().left(MaxText + 1 - text.size());
            break;
        case QXmlStreamReader::EndElement:
            // Called before the pop, so that the closing element is still the last node of the
            // path.
            if (!ended(path, QStringView(text).trimmed()))
                return false;
            path.pop_back();
            text.clear();
            break;
        default:
            break;
        }
    }
    // The reader is at its end after an error too, so a document that is cut off leaves the loop
    // like a complete one; only this check tells them apart.
    return !reader.hasError();
}

// Looks at single UTF-16 units: a character stored as a surrogate pair, such as an emoji, counts
// as a surrogate and makes the text fail. The format characters include the invisible marks that
// change the direction of text.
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

// The text of the first element named `name` (any prefix, any attributes), or nothing.
std::optional<QByteArray> elementText(QByteArrayView datagram, QByteArrayView name)
{
    qsizetype from = 0;
    while (true) {
        const qsizetype at = datagram.indexOf(name, from);
        if (at < 0)
            return std::nullopt;
        // The next search starts behind this hit, so each turn moves forward and the loop ends.
        from = at + name.size();
        // The name has to stand as a whole tag name: "<wsa:MessageID>" passes, "<wsa:MessageIDs>"
        // does not, as an "s" follows. At either end of the datagram a zero byte stands in for the
        // neighbour and fails the test.
        const char before = at > 0 ? datagram[at - 1] : '\0';
        const char after = from < datagram.size() ? datagram[from] : '\0';
        if ((before != '<' && before != ':') || (after != '>' && after != ' '))
            continue;
        const qsizetype open = datagram.indexOf('>', from);
        const qsizetype close = open < 0 ? -1 : datagram.indexOf('<', open);
        if (close < 0)
            return std::nullopt;
        // For "<a:MessageID>urn:1</a:MessageID>", open is 12 and close 18, so 18 - 12 - 1 = 5
        // bytes are taken from position 13. The result is a copy and outlives the receive buffer,
        // which the next datagram overwrites.
        return datagram.sliced(open + 1, close - open - 1).trimmed().toByteArray();
    }
}

} // namespace

// The prefix is part of the identifier: an answer has to carry the whole string back in its
// RelatesTo to be recognised.
QString newMessageId()
{
    return QStringLiteral("urn:uuid:") + QUuid::createUuid().toString(QUuid::WithoutBraces);
}

QByteArray probeMessage(const QString &messageId, bool anyDevice)
{
    // For computers alone, a printer or a scanner, a device but no computer, does not match.
    return envelope(QLatin1String(DiscoveryTo), discoveryAction("Probe"), messageId, {},
                    anyDevice ? QStringLiteral("<wsd:Probe><wsd:Types>wsdp:Device</wsd:Types>"
                                               "</wsd:Probe>")
                              : QStringLiteral("<wsd:Probe><wsd:Types>wsdp:Device pub:Computer"
                                               "</wsd:Types></wsd:Probe>"));
}

QByteArray resolveMessage(const QString &messageId, const QString &endpoint)
{
    return envelope(QLatin1String(DiscoveryTo), discoveryAction("Resolve"), messageId, {},
                    QStringLiteral("<wsd:Resolve><wsa:EndpointReference><wsa:Address>") +
                        endpoint.toHtmlEscaped() +
                        QStringLiteral("</wsa:Address></wsa:EndpointReference></wsd:Resolve>"));
}

// Addressed to the device's own endpoint, unlike the Probe and the Resolve. The request is all in
// the headers and the body stays empty; the anonymous reply address asks for the answer on the
// same connection.
QByteArray getMessage(const QString &messageId, const QString &endpoint)
{
    return envelope(endpoint, QStringLiteral("http://schemas.xmlsoap.org/ws/2004/09/transfer/Get"),
                    messageId,
                    QStringLiteral("<wsa:ReplyTo><wsa:Address>") + QLatin1String(Anonymous) +
                        QStringLiteral("</wsa:Address></wsa:ReplyTo>"),
                    {});
}

std::optional<Glance> glance(QByteArrayView datagram)
{
    std::optional<QByteArray> messageId = elementText(datagram, "MessageID");
    std::optional<QByteArray> relatesTo = elementText(datagram, "RelatesTo");
    // An empty identifier could be neither matched to a question nor told from another message's,
    // so it counts as missing.
    if (!messageId || !relatesTo || messageId->isEmpty() || relatesTo->isEmpty())
        return std::nullopt;
    return Glance{std::move(*messageId), std::move(*relatesTo)};
}

// Gathers the matches and checks the headers in a single walk. What the headers say is judged only
// after the walk, so nothing gathered from the body leaves this function unless the whole message
// holds up.
std::vector<Match> parseMatches(QByteArrayView datagram, MatchKind kind, QStringView relatesTo)
{
    const bool probe = kind == MatchKind::Probe;
    const char *const list = probe ? "ProbeMatches" : "ResolveMatches";
    const char *const item = probe ? "ProbeMatch" : "ResolveMatch";
    const QString action = discoveryAction(list);
    // A RelatesTo with another text stops the walk at once. The count catches what that cannot: a
    // message with none, or with more than one.
    int relations = 0;
    bool actionSeen = false;
    std::vector<Match> matches;
    // The fields of the item being read. Its children end before it does, so they fill this in, in
    // any order, and the end of the item stores it.
    Match current;
    const bool wellFormed =
        walk(datagram, MaxDatagramSize, [&](const Path &path, QStringView text) {
            if (pathIs(path, {{Soap, "Envelope"}, {Soap, "Header"}, {Addressing, "RelatesTo"}})) {
                ++relations;
                return text == relatesTo;
            }
            if (pathIs(path, {{Soap, "Envelope"}, {Soap, "Header"}, {Addressing, "Action"}})) {
                actionSeen = true;
                // Keeps the two kinds apart: a ResolveMatches message read as an answer to a Probe
                // ends here.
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
                                   {Discovery, item},
                                   {Discovery, "Types"}})) {
                // Qualified names; the prefix's namespace is not looked up: "Computer" is
                // the computer's type, whoever's prefix it carries.
                const QList<QStringView> types = text.split(u' ', Qt::SkipEmptyParts);
                // A match that names no types stays a possible computer; its metadata decides
                // later.
                current.notComputer =
                    !types.isEmpty() && std::none_of(types.begin(), types.end(), [](QStringView t) {
                        // For "pub:Computer" the colon is at 3, so the text from 4 on is compared;
                        // without a colon, -1 + 1 = 0 keeps the whole name.
                        return t.sliced(t.lastIndexOf(u':') + 1) == u"Computer";
                    });
            } else if (pathIs(path, {{Soap, "Envelope"},
                                     {Soap, "Body"},
                                     {Discovery, list},
                                     {Discovery, item}})) {
                if (int(matches.size()) >= MaxMatches)
                    return false;
                // An item with no endpoint, or with one that is too long, is left out alone; the
                // others of the message remain.
                if (!current.endpoint.isEmpty() && current.endpoint.size() <= MaxEndpointLength)
                    matches.push_back(std::move(current));
                // Without this, an item that gives no transport addresses or types would take over
                // those of the item before it.
                current = {};
            }
            return true;
        });
    if (!wellFormed || relations != 1 || !actionSeen)
        return {};
    return matches;
}

// For "PC1/Workgroup:WG" the slash is at 3: the name is "PC1", the rest "Workgroup:WG", and the
// group "WG".
std::optional<Computer> parseComputer(QStringView text)
{
    text = text.trimmed();
    // The first slash of either kind divides the text; any later one belongs to the rest.
    const qsizetype slash = [&] {
        for (qsizetype i = 0; i < text.size(); ++i)
            if (text[i] == u'/' || text[i] == u'\\')
                return i;
        return qsizetype(-1);
    }();
    // No slash gives -1 and a slash in front gives 0, an empty name: both are refused. The control
    // check covers the whole text, so the group's name has passed it as well.
    if (slash <= 0 || slash > MaxNameLength || hasControls(text))
        return std::nullopt;
    Computer computer;
    computer.name = text.first(slash).trimmed().toString();
    const QStringView rest = text.sliced(slash + 1);
    // A keyword with an empty or overlong name behind it gives nothing, and as none of the other
    // forms fits such a text either, the whole of it is refused.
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
        // The first text that parses is kept. One that does not parse leaves `computer` empty, so
        // a later one can still supply it.
        if (!computer && pathIs(path, {{Soap, "Envelope"},
                                       {Soap, "Body"},
                                       {Exchange, "Metadata"},
                                       {Exchange, "MetadataSection"},
                                       {DeviceProfile, "Relationship"},
                                       {DeviceProfile, "Host"},
                                       {QLatin1StringView(), "Computer"}}))
            computer = parseComputer(text);
        return true;
    });
    // A computer read before the document turned out malformed is dropped here.
    return wellFormed ? computer : std::nullopt;
}

} // namespace wsd
