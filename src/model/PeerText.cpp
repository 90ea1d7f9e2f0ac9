// SPDX-License-Identifier: GPL-3.0-or-later
#include "PeerText.h"

#include "Message.h"
#include "platform/text/LocaleCodec.h"

namespace {

// Turns a received datagram into text whose control characters are visible rather than acted on.
// The body is cut at its first zero byte, decoded, and only then searched, because the test works
// on UTF-16 units, not on the peer's bytes.
constexpr char16_t ControlPictures = 0x2400; // U+2400 is NUL's picture, U+2401 SOH's ...
constexpr char16_t DeletePicture = 0x2421;

bool isBidiControl(char16_t c)
{
    return (c >= 0x202a && c <= 0x202e) || (c >= 0x2066 && c <= 0x2069);
}

} // namespace

bool isLayoutControl(char16_t c)
{
    if (c == u'\t' || c == u'\n' || c == u'\r')
        return false;
    return c < 0x20 || (c >= 0x7f && c <= 0x9f) || isBidiControl(c);
}

QString withLayoutControlsShown(QStringView text)
{
    QString shown;
    shown.reserve(text.size());
    for (const QChar character : text) {
        const char16_t c = character.unicode();
        // 0x07 becomes U+2407, 0x7f becomes U+2421, and 0x202e, which has no picture here, becomes
        // the text <U+202E>.
        if (!isLayoutControl(c))
            shown += character;
        else if (c < 0x20)
            shown += QChar(char16_t(ControlPictures + c));
        else if (c == 0x7f)
            shown += QChar(DeletePicture);
        else
            shown += QStringLiteral("<U+%1>").arg(unsigned(c), 4, 16, QChar(u'0')).toUpper();
    }
    return shown;
}

QString peerText(LocaleCodec &codec, QByteArrayView datagram)
{
    return withLayoutControlsShown(codec.toText(shownBody(datagram)));
}
