// A received datagram on its way to the screen: the body as shown, its text in the locale's
// character set, the viewer's lines, the log caption and the notice.
//
// Input: the first byte picks the character set, the rest is the datagram.

#include "FuzzCheck.h"
#include "Message.h"
#include "platform/LocaleText.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <iconv.h>
#include <iterator>

namespace {

const char *const Charsets[] = {"UTF-8", "BIG5", "GB18030", "ISO-8859-1", "ASCII"};
enum Charset { Utf8, Big5, Gb18030, Latin1, Ascii };
constexpr int CharsetCount = int(std::size(Charsets));

const QString SenderAddress = QStringLiteral("192.168.10.20");
constexpr int SenderPort = 49152;
const QString DateText = QStringLiteral("2024-05-06 07:08:09");

bool isValidUtf16(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i].isLowSurrogate())
            return false;
        if (text[i].isHighSurrogate() && !(i + 1 < text.size() && text[++i].isLowSurrogate()))
            return false;
    }
    return true;
}

qsizetype lineBreakCount(QStringView text)
{
    return text.count(u'\r') + text.count(u'\n');
}

qsizetype lineBreakCount(QByteArrayView bytes)
{
    return bytes.count('\r') + bytes.count('\n');
}

void checkText(Charset charset, LocaleCodec &codec, QByteArrayView bytes, const QString &text)
{
    // The text is sized from the byte count before conversion; no set here needs more.
    FUZZ_CHECK(text.size() <= bytes.size());
    FUZZ_CHECK(isValidUtf16(text));
    // CR and LF are single bytes in every one of these sets and never inside a sequence, so
    // no line break appears or disappears in conversion.
    FUZZ_CHECK(lineBreakCount(text) == lineBreakCount(bytes));

    switch (charset) {
    case Utf8: {
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
        const QString expected = strict(bytes);
        if (!strict.hasError()) {
            FUZZ_CHECK(text == expected);
            FUZZ_CHECK(codec.toBytes(text) == bytes);
        }
        break;
    }
    case Latin1:
        FUZZ_CHECK(text == QString::fromLatin1(bytes));
        FUZZ_CHECK(codec.toBytes(text) == bytes);
        break;
    case Ascii:
        FUZZ_CHECK(text.size() == bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            FUZZ_CHECK(text[i] == (byte < 0x80 ? QChar(byte) : QChar(QChar::ReplacementCharacter)));
        }
        break;
    case Big5:
    case Gb18030:
        break;
    }
    // Text that came from the set goes back into it and reads the same again.
    if (!text.contains(QChar(QChar::ReplacementCharacter)))
        FUZZ_CHECK(codec.toText(codec.toBytes(text)) == text);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // LocaleCodec falls back to ASCII for a set it cannot open; here that would go unnoticed.
    for (const char *charset : Charsets) {
        const iconv_t converter = ::iconv_open("UTF-16LE", charset);
        FUZZ_CHECK(converter != reinterpret_cast<iconv_t>(-1));
        ::iconv_close(converter);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The listener drops anything larger before it reaches the window.
    if (size == 0 || size - 1 > std::size_t(MaxDatagramSize))
        return 0;
    static LocaleCodec codecs[] = {LocaleCodec(Charsets[Utf8]), LocaleCodec(Charsets[Big5]),
                                   LocaleCodec(Charsets[Gb18030]), LocaleCodec(Charsets[Latin1]),
                                   LocaleCodec(Charsets[Ascii])};
    static_assert(std::size(codecs) == CharsetCount);
    const auto charset = Charset(data[0] % CharsetCount);
    LocaleCodec &codec = codecs[charset];
    const QByteArrayView datagram(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const QByteArrayView body = shownBody(datagram);
    FUZZ_CHECK(messageBody(datagram).startsWith(body));
    FUZZ_CHECK(!body.contains('\0'));
    FUZZ_CHECK(messageBody(buildDatagram(isImmediate(datagram) ? 0 : 1, messageBody(datagram))) ==
               messageBody(datagram));

    const QString text = codec.toText(body);
    checkText(charset, codec, body, text);

    // The viewer: a line ends at CR LF, a lone CR or a lone LF, or at the end of the text.
    const QStringList lines = bodyLines(text);
    const qsizetype breaks = text.count(u'\n') + text.count(u'\r') - text.count(u"\r\n");
    const bool unended = !text.isEmpty() && !text.endsWith(u'\r') && !text.endsWith(u'\n');
    FUZZ_CHECK(lines.size() == breaks + (unended ? 1 : 0));
    QString joined;
    for (const QString &line : lines) {
        FUZZ_CHECK(lineBreakCount(line) == 0);
        joined += line;
    }
    QString withoutBreaks = text;
    withoutBreaks.remove(u'\r').remove(u'\n');
    FUZZ_CHECK(joined == withoutBreaks); // only line breaks are lost
    const QString viewer = viewerText(lines);
    FUZZ_CHECK(bodyLines(viewer) == lines);
    FUZZ_CHECK(lineBreakCount(viewer) == lines.size());

    // The log entry and the sender it names.
    const QString caption = logCaption(SenderAddress, DateText);
    FUZZ_CHECK(hostFromCaption(caption) == SenderAddress);

    // The notice: its fixed head, then the body's text untouched.
    if (isImmediate(datagram)) {
        const QString notice = immediateNoticeText(SenderAddress, SenderPort, DateText, text);
        const QString head = QStringLiteral("From ") + SenderAddress + QStringLiteral(" port ") +
                             QString::number(SenderPort) + QStringLiteral(" on ") + DateText +
                             QStringLiteral(" , message : \r\n ");
        FUZZ_CHECK(notice.startsWith(head));
        FUZZ_CHECK(QStringView(notice).sliced(head.size()) == text);
    }
    return 0;
}
