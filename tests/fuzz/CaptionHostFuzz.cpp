// SPDX-License-Identifier: GPL-3.0-or-later
// The sender named by a log caption, which becomes the next message's destination.
//
// Input: the first four bytes are an address, the rest is a date text in UTF-16; the whole
// input, read as UTF-16, is also taken as a caption of any shape.

#include "FuzzCheck.h"
#include "model/MessageText.h"
#include "platform/net/Ipv4.h"

#include <cstddef>
#include <cstdint>
#include <cstring>

namespace {

QString utf16Text(const std::uint8_t *data, std::size_t size)
{
    QString text(qsizetype(size / sizeof(char16_t)), Qt::Uninitialized);
    std::memcpy(text.data(), data, std::size_t(text.size()) * sizeof(char16_t));
    return text;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    if (size >= 4) {
        const std::uint32_t address = std::uint32_t(data[0]) << 24 | std::uint32_t(data[1]) << 16 |
                                      std::uint32_t(data[2]) << 8 | data[3];
        const QString dotted = dottedAddress(address);
        // Whatever the locale makes of the date, the caption names its sender.
        FUZZ_CHECK(hostFromCaption(logCaption(dotted, utf16Text(data + 4, size - 4))) == dotted);
    }

    const QString caption = utf16Text(data, size);
    const QString host = hostFromCaption(caption);
    FUZZ_CHECK(host.size() < caption.size() || host.isEmpty());
    FUZZ_CHECK(caption.startsWith(host));
    FUZZ_CHECK(!host.contains(QLatin1String("on")));
    return 0;
}
