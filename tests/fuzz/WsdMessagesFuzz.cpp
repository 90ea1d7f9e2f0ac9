// SPDX-License-Identifier: GPL-3.0-or-later
// What a WS-Discovery peer sends: a datagram read as an answer to a Probe and to a Resolve, as a
// metadata response over HTTP, and as a computer's name. Whatever it holds, the readers keep
// their bounds and give whole values or nothing.

#include "FuzzCheck.h"
#include "platform/lan/WsDiscovery.h"
#include "platform/lan/WsdHttp.h"

#include <QByteArrayView>
#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArrayView input(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString relatesTo = QStringLiteral("urn:uuid:70c561ed-dd71-40f8-a15c-d7064d43ea6b");

    if (const std::optional<wsd::Glance> glance = wsd::glance(input))
        FUZZ_CHECK(!glance->messageId.isEmpty() && !glance->relatesTo.isEmpty());
    for (const wsd::MatchKind kind : {wsd::MatchKind::Probe, wsd::MatchKind::Resolve})
        for (const wsd::Match &match : wsd::parseMatches(input, kind, relatesTo)) {
            FUZZ_CHECK(!match.endpoint.isEmpty());
            FUZZ_CHECK(match.endpoint.size() <= wsd::MaxEndpointLength);
            if (const std::optional<wsd::Target> target = wsd::chooseTarget(match.xaddrs, 1)) {
                FUZZ_CHECK(target->address == 1 && target->port != 0);
                FUZZ_CHECK(target->path.startsWith('/') && !target->path.contains('\n') &&
                           !target->path.contains('\r') && !target->path.contains(' '));
            }
        }
    for (const bool closed : {false, true}) {
        const wsd::HttpResult result = wsd::httpResponse(input, closed);
        FUZZ_CHECK(result.body.size() <= input.size());
        FUZZ_CHECK(result.state == wsd::HttpState::Done || result.body.isEmpty());
        if (result.state == wsd::HttpState::Done)
            if (const std::optional<wsd::Computer> computer = wsd::parseMetadata(result.body))
                FUZZ_CHECK(!computer->name.isEmpty() && !computer->group.isEmpty());
    }
    if (const std::optional<wsd::Computer> computer =
            wsd::parseComputer(QString::fromUtf8(input.data(), input.size()))) {
        FUZZ_CHECK(!computer->name.isEmpty() && computer->name.size() <= 63);
        FUZZ_CHECK(!computer->group.isEmpty() && computer->group.size() <= 255);
        FUZZ_CHECK(!computer->name.contains(u'/') && !computer->name.contains(u'\\'));
    }
    return 0;
}
