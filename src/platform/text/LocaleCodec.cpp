// SPDX-License-Identifier: GPL-3.0-or-later
#include "LocaleCodec.h"

#include <QSet>
#include <QSysInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iterator>
#include <langinfo.h>
#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr const char *Utf16 =
    QSysInfo::ByteOrder == QSysInfo::LittleEndian ? "UTF-16LE" : "UTF-16BE";
const iconv_t NoConverter = reinterpret_cast<iconv_t>(-1);

void resetState(iconv_t converter)
{
    ::iconv(converter, nullptr, nullptr, nullptr, nullptr);
}

void close(iconv_t converter)
{
    if (converter != NoConverter)
        ::iconv_close(converter);
}

bool isUtf8(std::string_view charset)
{
    return charset == "UTF-8" || charset == "utf8";
}

// The Windows code page of each language that had one, by the language's code; the Latin-script
// languages of western Europe share 1252. Names as glibc's iconv knows them: CP950 is its Big5
// with the Windows additions, CP949 its Unified Hangul Code, CP874 its IBM874 (the Windows Thai
// page). Chinese is told apart by territory.
struct LegacyPage {
    const char *codePage;
    std::string_view languages; // separated by blanks
};
constexpr LegacyPage LegacyPages[] = {
    {"CP932", "ja"},
    {"CP949", "ko"},
    {"CP874", "th"},
    {"CP1250", "cs sk pl hu sl hr bs ro sq"},
    {"CP1251", "ru uk be bg mk sr"},
    {"CP1252", "en de fr es it pt nl da sv nb nn no fi is fo ga gd cy br ca eu gl oc lb fy rm af "
               "id ms sw fil"},
    {"CP1253", "el"},
    {"CP1254", "tr az"},
    {"CP1255", "he"},
    {"CP1256", "ar fa ur"},
    {"CP1257", "et lv lt"},
    {"CP1258", "vi"},
};

bool listed(std::string_view languages, std::string_view language)
{
    for (std::size_t start = 0; start < languages.size();) {
        const std::size_t end = std::min(languages.find(' ', start), languages.size());
        if (languages.substr(start, end - start) == language)
            return true;
        start = end + 1;
    }
    return false;
}

// The text of bytes in a character set; nullopt when `strict` and they are not valid in it,
// otherwise U+FFFD for each invalid byte.
std::optional<QString> decode(iconv_t converter, QByteArrayView bytes, bool strict)
{
    // No character set here gives more UTF-16 units than it had bytes (four bytes at most make
    // a surrogate pair), and a replacement takes one unit for one byte; iconv says if not.
    QString text(bytes.size() + 1, Qt::Uninitialized);
    qsizetype done = 0; // units written
    char *in = const_cast<char *>(bytes.data());
    std::size_t inLeft = static_cast<std::size_t>(bytes.size());
    // With no input, iconv writes out what it holds back: a stateful set such as CP1255 or
    // CP1258 keeps each letter until it knows that no combining mark follows.
    const auto convert = [&](bool flush) {
        for (;;) {
            char *out = reinterpret_cast<char *>(text.data() + done);
            std::size_t outLeft = static_cast<std::size_t>(text.size() - done) * sizeof(char16_t);
            const std::size_t result = flush ? ::iconv(converter, nullptr, nullptr, &out, &outLeft)
                                             : ::iconv(converter, &in, &inLeft, &out, &outLeft);
            done = text.size() - qsizetype(outLeft / sizeof(char16_t));
            if (result != static_cast<std::size_t>(-1))
                return true;
            if (errno != E2BIG && done < text.size())
                return false;
            text.resize(text.size() * 2);
        }
    };

    resetState(converter);
    while (!convert(false)) {
        // EILSEQ, an invalid byte, or EINVAL, a sequence cut off at the end.
        if (strict)
            return std::nullopt;
        convert(true);
        if (done == text.size())
            text.resize(text.size() * 2);
        text[done++] = QChar::ReplacementCharacter;
        ++in;
        --inLeft;
    }
    convert(true);
    text.resize(done);
    return text;
}

// The code point at `at` of UTF-16 text, and how many units it takes; a lone surrogate is one.
std::pair<char32_t, qsizetype> codePointAt(QStringView text, qsizetype at)
{
    const QChar unit = text[at];
    if (unit.isHighSurrogate() && at + 1 < text.size() && text[at + 1].isLowSurrogate())
        return {QChar::surrogateToUcs4(unit, text[at + 1]), 2};
    return {unit.unicode(), 1};
}

void appendOnce(QList<char32_t> &list, char32_t character)
{
    if (!list.contains(character))
        list.append(character);
}

} // namespace

const char *legacyCodePage(QByteArrayView localeName)
{
    const auto name = std::string_view(localeName.data(), std::size_t(localeName.size()));
    const std::string_view language = name.substr(0, name.find_first_of("_.@"));
    const std::size_t underscore = name.find('_');
    const std::string_view territory =
        underscore == std::string_view::npos
            ? std::string_view()
            : name.substr(underscore + 1, name.find_first_of(".@", underscore) - underscore - 1);
    const std::size_t at = name.find('@');
    const std::string_view modifier =
        at == std::string_view::npos ? std::string_view() : name.substr(at + 1);

    if (language == "zh")
        return territory == "TW" || territory == "HK" || territory == "MO" ? "CP950" : "GB18030";
    if (language == "sr" && modifier == "latin")
        return "CP1250";
    if (language.empty())
        return nullptr;
    const auto *found =
        std::find_if(std::begin(LegacyPages), std::end(LegacyPages),
                     [&](const LegacyPage &page) { return listed(page.languages, language); });
    return found == std::end(LegacyPages) ? nullptr : found->codePage;
}

LocaleCodec::LocaleCodec()
    : LocaleCodec(nl_langinfo(CODESET), isUtf8(nl_langinfo(CODESET))
                                            ? legacyCodePage(::setlocale(LC_CTYPE, nullptr))
                                            : "UTF-8")
{}

LocaleCodec::LocaleCodec(const char *charset, const char *fallback)
    : toText_(::iconv_open(Utf16, charset)),
      fallbackToText_(fallback ? ::iconv_open(Utf16, fallback) : NoConverter),
      toBytes_(::iconv_open(charset, Utf16)),
      charsetName_(std::strcmp(charset, "ANSI_X3.4-1968") == 0 ? QStringLiteral("ASCII")
                                                               : QString::fromLatin1(charset))
{
    // An unknown character set falls back to plain ASCII.
    if (toText_ == NoConverter || toBytes_ == NoConverter) {
        close(toText_);
        close(toBytes_);
        toText_ = ::iconv_open(Utf16, "ASCII");
        toBytes_ = ::iconv_open("ASCII", Utf16);
        charsetName_ = QStringLiteral("ASCII");
    }
}

LocaleCodec::~LocaleCodec()
{
    close(toText_);
    close(fallbackToText_);
    close(toBytes_);
}

QString LocaleCodec::toText(QByteArrayView bytes)
{
    if (std::optional<QString> text = decode(toText_, bytes, true))
        return *text;
    if (fallbackToText_ != NoConverter)
        if (std::optional<QString> text = decode(fallbackToText_, bytes, true))
            return *text;
    return *decode(toText_, bytes, false);
}

LocaleCodec::Encoded LocaleCodec::toBytes(QStringView text)
{
    Encoded encoded;
    QByteArray &bytes = encoded.bytes;
    bytes.resize(text.size() * 2 + 8);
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
        // A character the set cannot hold (EILSEQ), or a lone surrogate (EILSEQ, or EINVAL at
        // the end): noted, and the rest is still looked through for more.
        const qsizetype at = text.size() - qsizetype(inLeft / sizeof(char16_t));
        const auto [character, units] = codePointAt(text, at);
        appendOnce(encoded.unsendable, character);
        in += units * sizeof(char16_t);
        inLeft -= std::size_t(units) * sizeof(char16_t);
    }
    // The closing shift sequence of a stateful character set.
    while (!convert(nullptr, nullptr) && errno == E2BIG)
        bytes.resize(bytes.size() * 2);
    bytes.resize(done);

    if (encoded.unsendable.isEmpty() && decode(toText_, bytes, true) != text.toString())
        encoded.unsendable = lostInRoundTrip(text);
    if (!encoded.unsendable.isEmpty())
        bytes.clear();
    return encoded;
}

// iconv drops some characters without a word (the Unicode tag characters, for one) where the set
// has nothing for them: each character that does not come back from the set on its own.
QList<char32_t> LocaleCodec::lostInRoundTrip(QStringView text)
{
    QList<char32_t> lost;
    QSet<char32_t> tried;
    for (qsizetype at = 0; at < text.size();) {
        const auto [character, units] = codePointAt(text, at);
        const QStringView alone = text.sliced(at, units);
        at += units;
        if (tried.contains(character))
            continue;
        tried.insert(character);
        char buffer[16];
        char *in = reinterpret_cast<char *>(const_cast<QChar *>(alone.data()));
        std::size_t inLeft = std::size_t(units) * sizeof(char16_t);
        char *out = buffer;
        std::size_t outLeft = sizeof buffer;
        resetState(toBytes_);
        const bool converted =
            ::iconv(toBytes_, &in, &inLeft, &out, &outLeft) != static_cast<std::size_t>(-1) &&
            ::iconv(toBytes_, nullptr, nullptr, &out, &outLeft) != static_cast<std::size_t>(-1);
        if (!converted || decode(toText_, QByteArrayView(buffer, out - buffer), true) != alone)
            lost.append(character);
    }
    return lost;
}
