#include "LocaleText.h"

#include <QSysInfo>
#include <cerrno>
#include <langinfo.h>

namespace {

constexpr const char *Utf16 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

void resetState(iconv_t converter)
{
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
}

} // namespace

LocaleCodec::LocaleCodec() : LocaleCodec(nl_langinfo(CODESET)) {}

LocaleCodec::LocaleCodec(const char *charset)
    : toText_(::iconv_open(Utf16, charset)), toBytes_(::iconv_open(charset, Utf16))
{
    // An unknown character set falls back to plain ASCII.
    if (toText_ == NoConverter)
        toText_ = ::iconv_open(Utf16, "ASCII");
    if (toBytes_ == NoConverter)
        toBytes_ = ::iconv_open("ASCII", Utf16);
}

LocaleCodec::~LocaleCodec()
{
    if (toText_ != NoConverter)
        ::iconv_close(toText_);
    if (toBytes_ != NoConverter)
        ::iconv_close(toBytes_);
}

QString LocaleCodec::toText(QByteArrayView bytes)
{
    // No character set here gives more UTF-16 units than it had bytes (four bytes at most make
    // a surrogate pair), and a replacement takes one unit for one byte; iconv says if not.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    qsizetype done = 0; // units written
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());

    resetState(toText_);
    while (inLeft > 0) {
        char *out = reinterpret_cast<char *>(text.data() + done);
        std::size_t outLeft = static_cast<std::size_t>(text.size() - done) * sizeof(char16_t);
        const std::size_t result = ::iconv(toText_, &in, &inLeft, &out, &outLeft);
        done = text.size() - qsizetype(outLeft / sizeof(char16_t));
        if (result != static_cast<std::size_t>(-1))
            break;
        if (errno == E2BIG || done == text.size()) {
            text.resize(text.size() * 2);
            continue;
        }
        // EILSEQ, an invalid byte, or EINVAL, a sequence cut off at the end.
        text[done++] = QChar::ReplacementCharacter;
        ++in;
        --inLeft;
        resetState(toText_);
    }
    text.resize(done);
    return text;
}

QByteArray LocaleCodec::toBytes(QStringView text)
{
    QByteArray bytes(text.size() * 2 + 8, Qt::Uninitialized);
    qsizetype done = 0;
    char *in = reinterpret_cast<char *>(const_cast<QChar *>(text.data()));
    std::size_t inLeft = static_cast<std::size_t>(text.size()) * sizeof(char16_t);
    const auto convert = [&](char **input, std::size_t *left) {
        char *out = bytes.data() + done;
        std::size_t outLeft = static_cast<std::size_t>(bytes.size() - done);
        const std::size_t result = ::iconv(toBytes_, input, left, &out, &outLeft);
        done = bytes.size() - qsizetype(outLeft);
        return result != static_cast<std::size_t>(-1);
    };

    resetState(toBytes_);
    while (inLeft > 0) {
        if (convert(&in, &inLeft))
            break;
        if (errno == E2BIG || done == bytes.size()) {
            bytes.resize(bytes.size() * 2);
            continue;
        }
        // A character the set cannot hold, or a lone surrogate.
        const auto *unit = reinterpret_cast<const char16_t *>(in);
        const bool pair = inLeft >= 2 * sizeof(char16_t) && QChar::isHighSurrogate(unit[0]) &&
                          QChar::isLowSurrogate(unit[1]);
        const std::size_t units = pair ? 2 : 1;
        in += units * sizeof(char16_t);
        inLeft -= units * sizeof(char16_t);
        bytes[done++] = '?';
    }
    // The closing shift sequence of a stateful character set.
    while (!convert(nullptr, nullptr) && errno == E2BIG)
        bytes.resize(bytes.size() * 2);
    bytes.resize(done);
    return bytes;
}
