// SPDX-License-Identifier: GPL-3.0-or-later
// A received datagram on its way to the screen: the body as shown, its text in the locale's
// character set (or, where it is not valid there, in the set read after it), that text with its
// layout controls shown as marks, the viewer's lines, the log caption and the notice.
//
// Input: the first byte picks the session, the rest is the datagram.

#include "FuzzCheck.h"
#include "model/Message.h"
#include "model/MessageText.h"
#include "model/PeerText.h"
#include "platform/text/LocaleCodec.h"

#include <QStringDecoder>
#include <cstddef>
#include <cstdint>
#include <iconv.h>
#include <iterator>
#include <memory>

namespace {

enum class Check { Utf8, Latin1, Ascii, None };

// A locale's character set, and what a body that is not valid in it is read in.
struct Session {
    const char *charset;
    const char *fallback;
    Check check; // what else is known of the set's text
};
const Session Sessions[] = {
    {"UTF-8", nullptr, Check::Utf8},
    {"BIG5", nullptr, Check::None},
    {"GB18030", nullptr, Check::None},
    {"ISO-8859-1", nullptr, Check::Latin1},
    {"ASCII", nullptr, Check::Ascii},
    // UTF-8 sessions of languages with a legacy code page: double-byte ones, one that reads every
    // byte but five, and the two that hold letters back for the marks that may follow them.
    {"UTF-8", "CP950", Check::Utf8},
    {"UTF-8", "GB18030", Check::Utf8},
    {"UTF-8", "CP932", Check::Utf8},
    {"UTF-8", "CP949", Check::Utf8},
    {"UTF-8", "CP1252", Check::Utf8},
    {"UTF-8", "CP1255", Check::Utf8},
    {"UTF-8", "CP1258", Check::Utf8},
    // Sessions in a legacy set, which read UTF-8 after it.
    {"BIG5", "UTF-8", Check::None},
    {"ASCII", "UTF-8", Check::Ascii},
};
constexpr int SessionCount = int(std::size(Sessions));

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

// Whether the screen's text holds no character that would reorder or hide the text around it.
bool obeysNoLayoutControl(QStringView text)
{
    for (const QChar c : text)
        if (isLayoutControl(c.unicode()))
            return false;
    return true;
}

qsizetype lineBreakCount(QByteArrayView bytes)
{
    return bytes.count('\r') + bytes.count('\n');
}

// Whether bytes are valid in a character set, by iconv alone.
class Validity {
public:
    explicit Validity(const char *charset) : converter_(::iconv_open("UTF-16LE", charset))
    {
        // LocaleCodec falls back to ASCII for a set it cannot open; here that would go unnoticed.
        FUZZ_CHECK(converter_ != reinterpret_cast<iconv_t>(-1));
    }
    ~Validity() { ::iconv_close(converter_); }
    Validity(const Validity &) = delete;
    Validity &operator=(const Validity &) = delete;
    bool operator()(QByteArrayView bytes) const
    {
        static char out[4 * (MaxDatagramSize + 1)];
        char *in = const_cast<char *>(bytes.data()), *written = out;
        std::size_t inLeft = std::size_t(bytes.size()), outLeft = sizeof out;
        ::iconv(converter_, nullptr, nullptr, nullptr, nullptr);
        return ::iconv(converter_, &in, &inLeft, &written, &outLeft) != std::size_t(-1);
    }

private:
    iconv_t converter_;
};

// A session's codec, and the two sets it reads in, each on its own (a session without a
// fallback has its set twice).
struct SessionCodecs {
    explicit SessionCodecs(const Session &s)
        : session(s.charset, s.fallback), set(s.charset), validInSet(s.charset),
          fallback(s.fallback ? s.fallback : s.charset),
          validInFallback(s.fallback ? s.fallback : s.charset)
    {}
    LocaleCodec session;
    LocaleCodec set;
    Validity validInSet;
    LocaleCodec fallback;
    Validity validInFallback;
};

void checkText(const Session &session, SessionCodecs &codecs, QByteArrayView bytes,
               const QString &text)
{
    // The text is sized from the byte count before conversion; no set here needs more.
    FUZZ_CHECK(text.size() <= bytes.size());
    FUZZ_CHECK(isValidUtf16(text));
    // CR and LF are single bytes in every one of these sets and never inside a sequence, so
    // no line break appears or disappears in conversion.
    FUZZ_CHECK(lineBreakCount(text) == lineBreakCount(bytes));

    // Bytes valid in the locale's set are read in it alone; otherwise the fallback reads them if
    // they are valid there; otherwise the set reads them with replacements.
    const bool readInFallback =
        session.fallback && !codecs.validInSet(bytes) && codecs.validInFallback(bytes);
    FUZZ_CHECK(text == (readInFallback ? codecs.fallback : codecs.set).toText(bytes));

    LocaleCodec &codec = codecs.session;
    switch (readInFallback ? Check::None : session.check) {
    case Check::Utf8: {
        QStringDecoder strict(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless |
                                                        QStringDecoder::Flag::ConvertInitialBom);
        const QString expected = strict(bytes);
        FUZZ_CHECK(strict.hasError() == !codecs.validInSet(bytes));
        if (!strict.hasError()) {
            FUZZ_CHECK(text == expected);
            FUZZ_CHECK(codec.toBytes(text).bytes == bytes);
        }
        break;
    }
    case Check::Latin1:
        FUZZ_CHECK(text == QString::fromLatin1(bytes));
        FUZZ_CHECK(codec.toBytes(text).bytes == bytes);
        break;
    case Check::Ascii:
        FUZZ_CHECK(text.size() == bytes.size());
        for (qsizetype i = 0; i < bytes.size(); ++i) {
            const auto byte = static_cast<unsigned char>(bytes[i]);
            FUZZ_CHECK(text[i] == (byte < 0x80 ? QChar(byte) : QChar(QChar::ReplacementCharacter)));
        }
        break;
    case Check::None:
        break;
    }
    // Text read in the locale's set goes back into it and reads the same again; text read in
    // the fallback may hold characters the set cannot carry, and then nothing would be sent.
    if (!text.contains(QChar(QChar::ReplacementCharacter))) {
        const LocaleCodec::Encoded encoded = codec.toBytes(text);
        if (encoded.unsendable.isEmpty())
            FUZZ_CHECK(codec.toText(encoded.bytes) == text);
        else
            FUZZ_CHECK(readInFallback && encoded.bytes.isEmpty());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    // The listener drops anything larger before it reaches the window.
    if (size == 0 || size - 1 > std::size_t(MaxDatagramSize))
        return 0;
    const Session &session = Sessions[data[0] % SessionCount];
    static std::unique_ptr<SessionCodecs> made[SessionCount];
    std::unique_ptr<SessionCodecs> &codecs = made[data[0] % SessionCount];
    if (!codecs)
        codecs = std::make_unique<SessionCodecs>(session);
    const QByteArrayView datagram(reinterpret_cast<const char *>(data + 1), qsizetype(size - 1));

    const QByteArrayView body = shownBody(datagram);
    FUZZ_CHECK(messageBody(datagram).startsWith(body));
    FUZZ_CHECK(!body.contains('\0'));
    FUZZ_CHECK(messageBody(buildDatagram(isImmediate(datagram) ? 0 : 1, messageBody(datagram))) ==
               messageBody(datagram));

    const QString read = codecs->session.toText(body);
    checkText(session, *codecs, body, read);

    // What the window shows: every control but line breaks and tab, and every bidi control, is a
    // mark; all else, and so every line break, is as read.
    const QString text = peerText(codecs->session, datagram);
    FUZZ_CHECK(text == withLayoutControlsShown(read));
    FUZZ_CHECK(obeysNoLayoutControl(text));
    FUZZ_CHECK(isValidUtf16(text));
    FUZZ_CHECK(lineBreakCount(text) == lineBreakCount(read));
    FUZZ_CHECK(obeysNoLayoutControl(read) == (text == read));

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
    FUZZ_CHECK(obeysNoLayoutControl(viewer));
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
        FUZZ_CHECK(obeysNoLayoutControl(notice));
    }
    return 0;
}
